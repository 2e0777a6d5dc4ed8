#pragma once

#include "VLAutocompleteItemController.h"
#include "VLBackgroundSession.h"

#include <memory>

class VLGitRepository;

// Message suggestions of a pull request's commits: the distinct subjects of at most eight commits
// of base..head whose message holds the text, the best fuzzy match first (a shorter subject before
// a longer one as good). Without both ends of the range there are none. Main thread.
class VLPullRequestsCommitsMessageAutocompleteItemController : public VLAutocompleteItemController {
public:
    static constexpr unsigned MaximumNumberOfCommits = 8;

    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    // "base..head"; empty when an end is not known.
    void setRevisionRangeString(const QString& range) { m_revisionRangeString = range; }
    void setFilterName(const QString& filterName) { m_filterName = filterName; }

    void reload() override;
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override;
    void reset() override;
    QList<VLAutocompleteItemPtr> items() const override { return m_items; }
    QString searchPattern() const override { return m_searchPattern; }
    void setSearchPattern(const QString& searchPattern) override { m_searchPattern = searchPattern; }
    bool isLoading() const override { return m_backgroundSession.hasActiveTasks(); }

    // The texts, ranked: the fuzzy score against the pattern less the text's length, best first.
    static QStringList rankedTexts(const QStringList& texts, const QString& pattern);

private:
    void finish(const QList<VLAutocompleteItemPtr>& items);

    std::shared_ptr<VLGitRepository> m_repository;
    QString m_revisionRangeString;
    QString m_filterName;
    QString m_searchPattern;
    QList<VLAutocompleteItemPtr> m_items;
    CompletionHandler m_completionHandler;
    VLBackgroundSession m_backgroundSession;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
