#include "VLPullRequestsCommitsMessageAutocompleteItemController.h"

#include "KDStringAdditions.h"
#include "MainQueue.h"
#include "VLAutocompleteItem.h"
#include "VLBackgroundTask.h"
#include "VLGitHistoryManager.h"

#include <QSet>
#include <algorithm>

QStringList VLPullRequestsCommitsMessageAutocompleteItemController::rankedTexts(const QStringList& texts,
                                                                                const QString& pattern)
{
    std::vector<std::pair<qint64, QString>> ranked;
    for (const QString& text : texts)
        ranked.emplace_back(qint64(KDFuzzyMatchScore(pattern, text) - double(text.size())), text);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList result;
    for (const auto& entry : ranked)
        result.append(entry.second);
    return result;
}

void VLPullRequestsCommitsMessageAutocompleteItemController::reload()
{
    m_backgroundSession.restartSession();
    if (!m_repository || m_revisionRangeString.isEmpty() || m_searchPattern.isEmpty()) {
        finish({});
        return;
    }
    const auto task = VLBackgroundTask::taskWithName(
        QStringLiteral("kPullRequestsCommitsMessageAutocompleteItemControllerBackgroundTaskNameCreateAutocompleteItems"));
    m_backgroundSession.addTask(task);
    VLGitLogOptions options;
    options.searchPatterns = QStringList{m_searchPattern};
    options.sortOptions = VLGitLogSortByDate;
    options.limit = MaximumNumberOfCommits;
    const QString pattern = m_searchPattern;
    const std::weak_ptr<bool> alive = m_alive;
    auto* self = this;
    VLGitHistoryManager::managerWithRepository(m_repository)
        ->loadCommitsForRevisions({m_revisionRangeString}, {}, options,
                                  [self, alive, task, pattern](const QList<VLGitCommit>& commits, const ErrorPtr&) {
                                      QStringList subjects;
                                      QSet<QString> seen;
                                      for (const VLGitCommit& commit : commits) {
                                          const QString subject = commit.subject().section(QLatin1Char('\n'), 0, 0);
                                          if (!seen.contains(subject)) {
                                              seen.insert(subject);
                                              subjects.append(subject);
                                          }
                                      }
                                      const QStringList ranked = rankedTexts(subjects, pattern);
                                      MainQueue::async([self, alive, task, ranked] {
                                          if (alive.expired() || !self->m_backgroundSession.validateTask(task))
                                              return;
                                          self->m_backgroundSession.removeTask(task);
                                          QList<VLAutocompleteItemPtr> items;
                                          for (const QString& subject : ranked) {
                                              auto item = VLAutocompleteItem::suggestionItemWithSuggestion(subject);
                                              item->setSourceFilterName(self->m_filterName);
                                              items.append(item);
                                          }
                                          self->finish(items);
                                      });
                                  });
}

void VLPullRequestsCommitsMessageAutocompleteItemController::finish(const QList<VLAutocompleteItemPtr>& items)
{
    m_items = items;
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
    if (m_completionHandler)
        std::exchange(m_completionHandler, {})(m_items);
}

void VLPullRequestsCommitsMessageAutocompleteItemController::reloadWithCompletionHandler(
    CompletionHandler completionHandler)
{
    m_completionHandler = std::move(completionHandler);
    reload();
}

void VLPullRequestsCommitsMessageAutocompleteItemController::cancel()
{
    m_backgroundSession.restartSession();
    m_completionHandler = {};
}

void VLPullRequestsCommitsMessageAutocompleteItemController::reset()
{
    cancel();
    m_items.clear();
    m_searchPattern.clear();
}
