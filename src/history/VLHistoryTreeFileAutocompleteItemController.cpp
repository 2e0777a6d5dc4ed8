/*
 * Turns the typed pattern into ranked file rows in two halves: `load` copies its inputs on the
 * main thread and lists and ranks on the shared queue, then `didLoadEntries` builds the items back
 * on the main thread. Each load registers a task with the background session and `cancel` restarts
 * that session, so a result whose task no longer validates is dropped. The setters start nothing;
 * a reload has to follow them.
 */
#include "VLHistoryTreeFileAutocompleteItemController.h"

#include "Assert.h"
#include "KDOperation.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLBackgroundSession.h"
#include "VLBackgroundTask.h"
#include "VLGitHelpers.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLHistoryFileAutocompleteItemController.h"

#include <QHash>
#include <QSet>

VLHistoryTreeFileAutocompleteItemController::VLHistoryTreeFileAutocompleteItemController() = default;

// Queued blocks can outlive this object. They hold `m_alive` weakly, so once the members are gone
// the check on the main thread fails and `didLoadEntries` is not called.
VLHistoryTreeFileAutocompleteItemController::~VLHistoryTreeFileAutocompleteItemController()
{
    *m_alive = false;
}

void VLHistoryTreeFileAutocompleteItemController::setRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    // A manager serves one repository. Setting the same one again keeps its cached listings;
    // another makes the next `load` create a new manager.
    if (repository != m_repository)
        m_historyManager.reset();
    m_repository = repository;
}

bool VLHistoryTreeFileAutocompleteItemController::isLoading() const
{
    return m_backgroundSession && m_backgroundSession->hasActiveTasks();
}

void VLHistoryTreeFileAutocompleteItemController::reload()
{
    // Cancelling has to come first: restarting the session after `load` would drop the new task
    // too.
    cancel();
    load();
}

void VLHistoryTreeFileAutocompleteItemController::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    cancel();
    m_completionHandler = std::move(completionHandler);
    load();
}

void VLHistoryTreeFileAutocompleteItemController::cancel()
{
    if (m_backgroundSession)
        m_backgroundSession->restartSession();
    // Only a load still waiting is taken off the queue. One already executing runs to its end, and
    // its result fails validation.
    if (const KDOperationPtr waiting = m_load.lock(); waiting && !waiting->isExecuting())
        waiting->cancel();
}

void VLHistoryTreeFileAutocompleteItemController::reset()
{
    // Does not cancel. A load still under way finds the pattern empty on delivery and leaves the
    // list empty.
    m_items.clear();
    m_searchPattern.clear();
}

void VLHistoryTreeFileAutocompleteItemController::load()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_backgroundSession)
        m_backgroundSession = std::make_unique<VLBackgroundSession>();
    const auto task =
        VLBackgroundTask::taskWithName(QStringLiteral("VLHistoryTreeFileAutocompleteItemControllerLoadEntriesTask"));
    m_backgroundSession->addTask(task);
    if (!m_historyManager && m_repository)
        m_historyManager = VLGitHistoryManager::managerWithRepository(m_repository);
    // Without a valid hash the block still runs and delivers an empty list, so the delegate and
    // handler hear of the end.
    const std::shared_ptr<VLGitHistoryManager> manager =
        VLGitHelpers::isValidCommitHash(m_revision) ? m_historyManager : nullptr;
    const QString revision = m_revision;
    const std::optional<QString> folder = m_filePath.isEmpty() ? std::nullopt : std::optional<QString>(m_filePath);
    const QString pattern = m_searchPattern;
    const std::weak_ptr<bool> alive = m_alive;
    OperationQueue& queue = VLHistoryFileAutocompleteItemController::listingQueue();
    m_load = queue.performBlock([this, alive, task, manager, revision, folder, pattern] {
        Entries ranked;
        if (manager && !pattern.isEmpty()) {
            ErrorPtr error;
            // A failed listing suggests nothing.
            const std::optional<QList<VLGitTreeEntry>> entries =
                manager->loadTreeEntriesForCommitHash(revision, folder, true, &error);
            if (entries) {
                const QStringList paths = VLHistoryFileAutocompleteItemController::rankedPaths(
                    *entries, pattern, VLHistoryFileAutocompleteItemController::MaximumNumberOfItems);
                // Ranking returns only paths, so they are mapped back to entries in rank order.
                // With entries a, b, c and ranked paths b, a, the hash holds a and b, and `ranked`
                // becomes b, a; c is never copied.
                const QSet<QString> wanted(paths.begin(), paths.end());
                QHash<QString, std::shared_ptr<const VLGitTreeEntry>> byPath;
                for (const VLGitTreeEntry& entry : *entries)
                    if (wanted.contains(entry.filePath()))
                        byPath.insert(entry.filePath(), std::make_shared<const VLGitTreeEntry>(entry));
                for (const QString& path : paths)
                    ranked.append(byPath.value(path));
            }
        }
        MainQueue::async([this, alive, task, ranked] {
            if (alive.lock())
                didLoadEntries(ranked, task);
        });
    });
}

void VLHistoryTreeFileAutocompleteItemController::didLoadEntries(const Entries& entries,
                                                                 const std::shared_ptr<VLBackgroundTask>& task)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_backgroundSession->validateTask(task))
        return;
    m_backgroundSession->removeTask(task);
    // Tests the pattern as it is now, not as it was when the load began. The delegate and handler
    // are told even when the rows stay.
    if (!m_searchPattern.isEmpty()) {
        m_items.clear();
        for (const auto& entry : entries) {
            auto item = VLAutocompleteItem::suggestionItemWithSuggestion(entry->filePath());
            item->setSourceFilterName(m_filterName);
            item->setRepresentedObject(QVariant::fromValue(entry));
            m_items.append(std::move(item));
        }
    }
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
    if (m_completionHandler)
        m_completionHandler(m_items);
}
