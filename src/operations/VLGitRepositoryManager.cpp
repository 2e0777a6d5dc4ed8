/*
 * Runs commands on the shared queue or on a repository's own queue, then announces the outcome and
 * answers the caller. A repository command gets a new context and an operation from
 * repositoryOperation, runs on that repository's queue, calls its announcement and last returns or
 * posts the reply to the main queue. Callbacks that may run on a worker capture IDs, operations
 * and a copy of the notification manager, not the manager itself. The stats, HEAD and last-opened
 * commands take their own paths because they announce or answer differently.
 */
#include "VLGitRepositoryManager.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLCoreDataInitializer.h"
#include "VLGitContextManager.h"
#include "VLGitQueue.h"
#include "VLGitReadHeadOperation.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryQueueManager.h"
#include "VLGitUpdateRepositoryOperation.h"
#include "VLGitUpdateRepositoryStatsOperation.h"

#include <vector>

namespace {

// An empty reply posts nothing. The reply and the error are copied into the block, since both
// references may be gone by the time the main queue runs it.
void replyOnMainQueue(const std::function<void(const ErrorPtr&)>& reply, const ErrorPtr& error)
{
    if (reply)
        MainQueue::async([reply, error] { reply(error); });
}

} // namespace

// Both members are references to shared objects that this class does not own, so several managers
// work on the same queue and context manager.
VLGitRepositoryManager::VLGitRepositoryManager()
    : m_queue(VLGitQueue::sharedQueue())
    , m_contextManager(VLGitContextManager::sharedManager())
{
}

// Fetched on first use and then kept. The mutable member is filled without a lock, so calls belong
// on the one thread that gives the commands.
std::shared_ptr<ManagedObjectContext> VLGitRepositoryManager::backgroundContext() const
{
    if (!m_backgroundContext)
        m_backgroundContext = m_contextManager.backgroundContext();
    return m_backgroundContext;
}

std::shared_ptr<ManagedObjectContext> VLGitRepositoryManager::commandContext() const
{
    return VLCoreDataInitializer::makeCommandContext(backgroundContext(),
                                                     QStringLiteral("VLGitRepositoryManagerCommandContext"));
}

bool VLGitRepositoryManager::runSharedCommand(const std::shared_ptr<VLOperation>& operation,
                                              const Announcement& announcement, ErrorPtr* error) const
{
    // A local error, so that the announcement learns the outcome even when the caller passes no
    // `error`.
    ErrorPtr outcome;
    const bool succeeded = m_queue.runOperation(operation, &outcome);
    if (announcement)
        announcement(outcome);
    setError(error, outcome);
    return succeeded;
}

// The announcement is called directly on the thread that ended the operation, and only then is the
// reply queued for the main thread. Swapping the two could let the caller's handler run before the
// change is announced.
void VLGitRepositoryManager::enqueueSharedCommand(const std::shared_ptr<VLOperation>& operation,
                                                  Announcement announcement, Reply reply) const
{
    m_queue.enqueueOperation(
        operation, [announcement = std::move(announcement), reply = std::move(reply)](const ErrorPtr& error) {
            if (announcement)
                announcement(error);
            replyOnMainQueue(reply, error);
        });
}

VLGitRepositoryManager::Announcement VLGitRepositoryManager::repositoriesChangesetAnnouncement(
    const std::shared_ptr<VLGitOperation>& operation) const
{
    // The operation is captured and asked for its changeset only when the callback runs, because
    // the result does not exist yet when the announcement is built. The error is ignored: the
    // presence of a changeset decides whether anything is posted.
    return [operation, notificationManager = m_notificationManager](const ErrorPtr&) {
        if (const auto& changeset = operation->changeset())
            notificationManager.postRepositoriesDidUpdateNotificationWithChangeset(changeset);
    };
}

std::shared_ptr<VLGitRepositoryOperation>
VLGitRepositoryManager::repositoryOperation(const std::shared_ptr<VLGitRepository>& repository,
                                            const RepositoryOperationFactory& make) const
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    // If execution continues past the assertion, a null repository gives a null operation and no
    // context is made. Callers must test the result before using it.
    return repository ? make(commandContext(), repository) : nullptr;
}

// Takes the ID and not the record, so the closure can run on a worker thread without touching a
// managed object. An empty function means there is nothing to post.
VLGitRepositoryManager::Announcement
VLGitRepositoryManager::repositoryAnnouncement(RepositoryAnnouncement announcement,
                                               const ObjectID& repositoryID) const
{
    switch (announcement) {
    case RepositoryAnnouncement::None:
        return nullptr;
    case RepositoryAnnouncement::DidChange:
        return [repositoryID, notificationManager = m_notificationManager](const ErrorPtr&) {
            notificationManager.postRepositoryDidChangeNotificationWithRepositoryID(repositoryID);
        };
    case RepositoryAnnouncement::DidUpdate:
        return [repositoryID, notificationManager = m_notificationManager](const ErrorPtr&) {
            notificationManager.postRepositoryDidUpdateNotificationWithRepositoryID(repositoryID);
        };
    }
    return nullptr;
}

bool VLGitRepositoryManager::runRepositoryCommand(const std::shared_ptr<VLGitRepository>& repository,
                                                  const RepositoryOperationFactory& make,
                                                  RepositoryAnnouncement announcement, ErrorPtr* error) const
{
    const auto operation = repositoryOperation(repository, make);
    if (!operation)
        return false;
    // Kept apart from `error` for the announcement, which also runs after a failure. For a failed
    // DidChange command, `outcome` carries the error, the notification is still posted, and false
    // is returned.
    ErrorPtr outcome;
    const bool succeeded = VLGitRepositoryQueueManager::sharedManager()
                               .repositoryQueueForRepository(repository)
                               ->runOperation(operation, &outcome);
    if (const Announcement announce = repositoryAnnouncement(announcement, repository->objectID()))
        announce(outcome);
    setError(error, outcome);
    return succeeded;
}

void VLGitRepositoryManager::enqueueRepositoryCommand(const std::shared_ptr<VLGitRepository>& repository,
                                                      const RepositoryOperationFactory& make,
                                                      RepositoryAnnouncement announcement,
                                                      CompletionHandler completionHandler) const
{
    // Without an operation the function returns before the handler is stored, so the handler is
    // not called; a caller that waits for it must pass a repository.
    const auto operation = repositoryOperation(repository, make);
    if (!operation)
        return;
    // The capture reads the repository's ID now, on the calling thread. The callback itself no
    // longer needs the record.
    VLGitRepositoryQueueManager::sharedManager()
        .repositoryQueueForRepository(repository)
        ->enqueueOperation(operation,
                           [announce = repositoryAnnouncement(announcement, repository->objectID()),
                            completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                               if (announce)
                                   announce(error);
                               replyOnMainQueue(completionHandler, error);
                           });
}

// DidUpdate is posted even when the reload fails, so observers cannot take the notification as
// proof of success.
bool VLGitRepositoryManager::reloadRepository(const std::shared_ptr<VLGitRepository>& repository,
                                              ErrorPtr* error)
{
    return runRepositoryCommand(repository, VLGitUpdateRepositoryOperation::operationWithManagedObjectContext,
                                RepositoryAnnouncement::DidUpdate, error);
}

void VLGitRepositoryManager::reloadRepository(const std::shared_ptr<VLGitRepository>& repository,
                                              CompletionHandler completionHandler)
{
    enqueueRepositoryCommand(repository, VLGitUpdateRepositoryOperation::operationWithManagedObjectContext,
                             RepositoryAnnouncement::DidUpdate, std::move(completionHandler));
}

bool VLGitRepositoryManager::reloadStatsForRepository(const std::shared_ptr<VLGitRepository>& repository,
                                                      ErrorPtr* error)
{
    VL_ASSERT_MAIN_THREAD();
    // The cast is unchecked: the factory passed here must make exactly this kind of operation.
    const auto operation = std::static_pointer_cast<VLGitUpdateRepositoryStatsOperation>(repositoryOperation(
        repository, VLGitUpdateRepositoryStatsOperation::operationWithManagedObjectContext));
    if (!operation)
        return false;
    // Unlike runRepositoryCommand, a failure ends here without a notification, so `error` can go
    // straight to the queue and no local copy is needed.
    if (!VLGitRepositoryQueueManager::sharedManager()
             .repositoryQueueForRepository(repository)
             ->runOperation(operation, error))
        return false;
    m_notificationManager.postRepositoryDidUpdateStatsNotificationWithRepositoryID(repository->objectID());
    return true;
}

void VLGitRepositoryManager::reloadStatsForRepository(const std::shared_ptr<VLGitRepository>& repository,
                                                      CompletionHandler completionHandler)
{
    const auto operation = std::static_pointer_cast<VLGitUpdateRepositoryStatsOperation>(repositoryOperation(
        repository, VLGitUpdateRepositoryStatsOperation::operationWithManagedObjectContext));
    if (!operation)
        return;
    // The operation is captured so that the callback can take the repository's ID from it instead
    // of from the record. The notification is posted only without an error; the reply follows in
    // both cases.
    VLGitRepositoryQueueManager::sharedManager()
        .repositoryQueueForRepository(repository)
        ->enqueueOperation(
            operation, [operation, notificationManager = m_notificationManager,
                        completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                if (!error)
                    notificationManager.postRepositoryDidUpdateStatsNotificationWithRepositoryID(
                        operation->repositoryID());
                replyOnMainQueue(completionHandler, error);
            });
}

void VLGitRepositoryManager::readHead(const std::shared_ptr<VLGitRepository>& repository,
                                      HeadCompletionHandler completionHandler)
{
    const auto operation = std::static_pointer_cast<VLGitReadHeadOperation>(
        repositoryOperation(repository, [](const std::shared_ptr<ManagedObjectContext>& context,
                                           const std::shared_ptr<VLGitRepository>& record) {
            return std::make_shared<VLGitReadHeadOperation>(context, record);
        }));
    if (!operation)
        return;
    // Does not use replyOnMainQueue, because this handler takes the head as well as the error. The
    // operation is held until the main queue has run the handler, which keeps the head it reads
    // alive. The head is passed on failure too, so a handler should look at the error first.
    VLGitRepositoryQueueManager::sharedManager()
        .repositoryQueueForRepository(repository)
        ->enqueueOperation(
            operation, [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                MainQueue::async([operation, completionHandler, error] {
                    if (completionHandler)
                        completionHandler(operation->head(), error);
                });
            });
}

void VLGitRepositoryManager::updateLastOpenedDateForRepository(
    const std::shared_ptr<VLGitRepository>& repository)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return;
    // Written in a context of its own: a failed save must not roll back the view's unsaved edits.
    // Saved on that context's thread: the window being opened must not wait for the store's
    // connection, which a reload of many refs holds part after part.
    const auto context = commandContext();
    // The ID and the time are taken before the block is queued: the block then leaves the caller's
    // record alone, and the date is that of the call, however late the save comes.
    const ObjectID repositoryID = repository->objectID();
    const QDateTime now = QDateTime::currentDateTime();
    context->perform([context, repositoryID, now, notificationManager = m_notificationManager] {
        // The record is looked up again in this context. If it is gone, nothing is written, but
        // the notification below is still posted, as it is after a failed save.
        if (const auto record = VLGitRepository::repositoryWithID(repositoryID, *context, nullptr)) {
            record->setLastOpenedDate(now);
            if (!context->save(nullptr))
                context->rollback();
        }
        // After the save's merge into the main context, which the save queued there first.
        MainQueue::async([notificationManager, repositoryID] {
            notificationManager.postRepositoryDidUpdateNotificationWithRepositoryID(repositoryID);
        });
    });
}
