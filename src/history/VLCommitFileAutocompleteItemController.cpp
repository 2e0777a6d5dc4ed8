/*
 * Ranks a changeset's files against the search pattern on a serial queue and hands the rows to the
 * delegate, then to the completion handler, on the main thread. Each load first cancels the one
 * before and then copies entries, pattern and filter name, so the queued block reads no member.
 * Delivery passes two checks: the weak reference to m_alive stops an answer to a destroyed
 * controller, and the session's task stops a superseded one.
 */
#include "VLCommitFileAutocompleteItemController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLBackgroundSession.h"
#include "VLBackgroundTask.h"
#include "VLGitChangeset.h"
#include "VLHistoryChangesetFileAutocompleteItemController.h"

VLCommitFileAutocompleteItemController::VLCommitFileAutocompleteItemController() = default;

VLCommitFileAutocompleteItemController::~VLCommitFileAutocompleteItemController()
{
    *m_alive = false;
}

void VLCommitFileAutocompleteItemController::reload()
{
    load();
}

void VLCommitFileAutocompleteItemController::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    m_completionHandler = std::move(completionHandler);
    load();
}

void VLCommitFileAutocompleteItemController::cancel()
{
    if (m_backgroundSession)
        m_backgroundSession->restartSession();
    if (m_queue)
        m_queue->cancelAllOperations();
    m_loading = false;
}

void VLCommitFileAutocompleteItemController::reset()
{
    m_items.clear();
    m_searchPattern.clear();
    if (m_backgroundSession)
        m_backgroundSession->restartSession();
}

void VLCommitFileAutocompleteItemController::load()
{
    VL_ASSERT_MAIN_THREAD();
    cancel();
    if (!m_backgroundSession)
        m_backgroundSession = std::make_unique<VLBackgroundSession>();
    if (!m_queue)
        m_queue = OperationQueue::serialQueue(QStringLiteral("CommitFileAutocompleteItemController.BackgroundQueue"));
    const QString pattern = m_searchPattern;
    // The return comes after cancel(), so clearing the pattern also stops the load for the former
    // one.
    if (pattern.isEmpty())
        return;
    m_loading = true;
    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("loadChangesetTaskName"));
    m_backgroundSession->addTask(task);
    // The changeset's entries are values: the queue works on its own copy.
    const auto changeset = m_changeset.lock();
    // A changeset that is gone counts as one without files: the load still runs and delivers.
    const QList<VLGitChangesetEntry> entries = changeset ? changeset->entries() : QList<VLGitChangesetEntry>();
    const QString filterName = m_filterName;
    const std::weak_ptr<bool> alive = m_alive;
    m_queue->performBlock([this, alive, task, entries, pattern, filterName] {
        const QList<VLAutocompleteItemPtr> items = VLHistoryChangesetFileAutocompleteItemController::itemsWithEntries(
            VLHistoryChangesetFileAutocompleteItemController::rankedEntries(entries, pattern), filterName);
        // Destroying the controller releases the flag's sole strong reference, so lock() then
        // fails. This needs the destruction to happen on the main thread too, or it could fall
        // between check and call.
        MainQueue::async([this, alive, task, items] {
            if (alive.lock())
                didLoadItems(items, task);
        });
    });
}

void VLCommitFileAutocompleteItemController::didLoadItems(const QList<VLAutocompleteItemPtr>& items,
                                                          const std::shared_ptr<VLBackgroundTask>& task)
{
    VL_ASSERT_MAIN_THREAD();
    if (m_backgroundSession->validateTask(task)) {
        m_backgroundSession->removeTask(task);
        m_items = items;
        if (delegate())
            delegate()->autocompleteItemControllerDidFinishLoading(*this);
        if (m_completionHandler)
            m_completionHandler(m_items);
    }
    // Also reached by a superseded answer, for which a newer load's active task keeps the flag
    // true.
    m_loading = m_backgroundSession->hasActiveTasks();
}
