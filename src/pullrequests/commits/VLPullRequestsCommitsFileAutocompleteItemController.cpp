#include "VLPullRequestsCommitsFileAutocompleteItemController.h"

#include "MainQueue.h"
#include "VLAutocompleteItem.h"
#include "VLBackgroundTask.h"
#include "VLGitHistoryManager.h"
#include "VLHistoryFileAutocompleteItemController.h"

void VLPullRequestsCommitsFileAutocompleteItemController::reload()
{
    m_backgroundSession.restartSession();
    if (!m_repository || m_headCommitHash.isEmpty()) {
        m_items.clear();
        finish();
        return;
    }
    if (m_searchPattern.isEmpty()) {
        finish();
        return;
    }
    const auto task = VLBackgroundTask::taskWithName(
        QStringLiteral("kPullRequestsCommitsFileAutocompleteBackgroundTaskNameCreateAutocompleteItems"));
    m_backgroundSession.addTask(task);
    const QString pattern = m_searchPattern;
    const std::weak_ptr<bool> alive = m_alive;
    auto* self = this;
    VLGitHistoryManager::managerWithRepository(m_repository)
        ->loadFileEntriesForCommitHash(m_headCommitHash, [self, alive, task, pattern](const QList<VLGitTreeEntry>& entries,
                                                                                     const ErrorPtr& error) {
            const QStringList paths =
                error ? QStringList()
                      : VLHistoryFileAutocompleteItemController::rankedPaths(entries, pattern, MaximumNumberOfItems);
            const bool failed = bool(error);
            MainQueue::async([self, alive, task, paths, failed] {
                if (alive.expired() || !self->m_backgroundSession.validateTask(task))
                    return;
                self->m_backgroundSession.removeTask(task);
                if (!failed) {
                    self->m_items.clear();
                    for (const QString& path : paths) {
                        auto item = VLAutocompleteItem::suggestionItemWithSuggestion(path);
                        item->setSourceFilterName(self->m_filterName);
                        self->m_items.append(item);
                    }
                }
                self->finish();
            });
        });
}

void VLPullRequestsCommitsFileAutocompleteItemController::finish()
{
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
    if (m_completionHandler)
        std::exchange(m_completionHandler, {})(m_items);
}

void VLPullRequestsCommitsFileAutocompleteItemController::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    m_completionHandler = std::move(completionHandler);
    reload();
}

void VLPullRequestsCommitsFileAutocompleteItemController::cancel()
{
    m_backgroundSession.restartSession();
    m_completionHandler = {};
}

void VLPullRequestsCommitsFileAutocompleteItemController::reset()
{
    cancel();
    m_items.clear();
    m_searchPattern.clear();
}
