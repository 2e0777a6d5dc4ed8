#pragma once

#include "VLAutocompleteItemController.h"
#include "VLBackgroundSession.h"

#include <memory>

class VLGitRepository;

// File suggestions of a pull request's commits: the files of the head commit (also those the pull
// request leaves alone) whose name, else whose path, holds the typed characters in order, best
// first. The history manager keeps the listing, so typing does not list the tree again. Without a
// head there are none; a failed listing ends the load with the rows it had. Main thread.
class VLPullRequestsCommitsFileAutocompleteItemController : public VLAutocompleteItemController {
public:
    static constexpr qsizetype MaximumNumberOfItems = 100;

    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    void setHeadCommitHash(const QString& hash) { m_headCommitHash = hash; }
    void setFilterName(const QString& filterName) { m_filterName = filterName; }

    void reload() override;
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override;
    void reset() override;
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }
    bool isLoading() const override { return m_backgroundSession.hasActiveTasks(); }

private:
    void finish();

    std::shared_ptr<VLGitRepository> m_repository;
    QString m_headCommitHash;
    QString m_filterName;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
    CompletionHandler m_completionHandler;
    VLBackgroundSession m_backgroundSession;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
