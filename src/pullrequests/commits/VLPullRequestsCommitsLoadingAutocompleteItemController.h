#pragma once

#include "VLAutocompleteItemController.h"
#include "VLBackgroundSession.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class VLGitRepository;

// What the Commits tab's suggestions read from git share: one load at a time (a newer load,
// cancel or reset drops the one running, whose answer is then ignored), the rows of the last
// finished load, each naming the filter it belongs to. Main thread.
class VLPullRequestsCommitsLoadingAutocompleteItemController : public VLAutocompleteItemController {
public:
    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    void setFilterName(const QString& filterName) { m_filterName = filterName; }

    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override;
    void reset() override;
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }
    bool isLoading() const override { return m_backgroundSession.hasActiveTasks(); }

protected:
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    // Drops the load running.
    void dropLoad();
    // Drops the load running and starts one, whose end the function returned gives, from any
    // thread: on the main queue, unless that load was dropped or the provider is gone, the texts
    // become the rows (none: the rows stay) and the load ends.
    using LoadFinisher = std::function<void(std::optional<QStringList> texts)>;
    LoadFinisher startLoadWithTaskName(const QString& name);
    // The texts, in order, become the rows (none: the rows stay); the delegate and the handler are told.
    void finish(const std::optional<QStringList>& texts);

private:
    std::shared_ptr<VLGitRepository> m_repository;
    QString m_filterName;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
    CompletionHandler m_completionHandler;
    VLBackgroundSession m_backgroundSession;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
