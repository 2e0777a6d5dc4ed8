/*
 * Connects commands on one repository to its shared queue and to the notification manager. A
 * synchronous command runs, posts and returns its outcome; an asynchronous one posts and then
 * calls its handler from the operation's completion. The notifications carry the repository's ID,
 * which is copied at construction, so posting does not read the repository object. The queue is
 * fetched on first use and then cached under a mutex.
 */
#include "VLGitManager.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitContextManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"

VLGitManager::VLGitManager(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
    , m_repositoryID(repository ? repository->objectID() : ObjectID())
{
    // Initialisers run before this check, which is why the ID's initialiser tests for null itself.
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
}

VLGitManager::~VLGitManager() = default;

std::shared_ptr<VLGitRepositoryQueue> VLGitManager::queue() const
{
    std::lock_guard lock(m_mutex);
    // The lock covers both the test and the fetch, so threads asking at the same time share one
    // fetch. The members are mutable because this runs from const methods.
    if (!m_queue)
        m_queue = VLGitRepositoryQueue::sharedQueueForRepository(m_repository);
    return m_queue;
}

VLGitContextManager& VLGitManager::contextManager() const
{
    return VLGitContextManager::sharedManager();
}

std::shared_ptr<ManagedObjectContext> VLGitManager::backgroundContext() const
{
    return contextManager().backgroundContext();
}

const VLGitNotificationManager& VLGitManager::notificationManager() const
{
    return VLGitNotificationManager::sharedManager();
}

bool VLGitManager::runOperation(const VLGitRepositoryOperationPtr& operation, ErrorPtr* error) const
{
    // The result and the error are the queue's own; nothing is posted here, which is what sets
    // this apart from runCommand().
    return queue()->runOperation(operation, error);
}

void VLGitManager::enqueueOperation(const VLGitRepositoryOperationPtr& operation,
                                    CompletionHandler completionHandler) const
{
    queue()->enqueueOperation(operation, std::move(completionHandler));
}

bool VLGitManager::runCommand(const VLGitRepositoryOperationPtr& operation, const NotificationPost& post,
                              ErrorPtr* error)
{
    // The outcome is kept until the post has run, so listeners are told before the caller gets its
    // answer, after a failure too.
    const bool succeeded = runOperation(operation, error);
    if (post)
        post(*this);
    return succeeded;
}

namespace {

// Holds a manager for a command on the repository's queue and lets it go on the main thread,
// whichever thread drops the command's last handler: the manager holds the repository's record,
// which must not be released on a worker.
class MainThreadManagerHold {
public:
    explicit MainThreadManagerHold(std::shared_ptr<VLGitManager> manager)
        : m_manager(std::move(manager))
    {
    }
    // The pointer is moved into an empty task, leaving the member null, so the destructor itself
    // releases nothing. The reference goes with the task on the main queue; if others still own
    // the manager, only the count drops.
    ~MainThreadManagerHold() { MainQueue::async([manager = std::move(m_manager)] {}); }
    VLGitManager& manager() const { return *m_manager; }

private:
    std::shared_ptr<VLGitManager> m_manager;
};

} // namespace

// Needs a manager already owned by a shared_ptr: shared_from_this() throws std::bad_weak_ptr
// otherwise, for example when called from a constructor.
void VLGitManager::enqueueCommand(const VLGitRepositoryOperationPtr& operation, NotificationPost post,
                                  CompletionHandler completionHandler)
{
    // Callers make a manager for one command and let it go at once: the command keeps it until
    // its notifications are posted, or views would never hear of the change.
    const auto hold = std::make_shared<MainThreadManagerHold>(shared_from_this());
    // A std::function can be copied, so the hold is shared: however many copies of this handler
    // exist, they have one hold, and the manager is let go once, with the last copy.
    enqueueOperation(operation, [hold, post = std::move(post),
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        // Posting does not look at the error; the handler comes second, so when it runs the
        // notifications have already been posted.
        if (post)
            post(hold->manager());
        if (completionHandler)
            completionHandler(error);
    });
}

void VLGitManager::enqueueWorkingTreeChange(const VLGitRepositoryOperationPtr& operation,
                                            CompletionHandler completionHandler)
{
    // Unlike enqueueCommand(), this does not keep the manager alive: a caller that needs the
    // notification must hold the manager until the operation ends.
    const std::weak_ptr<VLGitManager> weakSelf = weak_from_this();
    enqueueOperation(operation,
                     [weakSelf, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                         // Posts only if the manager still exists and the operation succeeded. The
                         // handler below runs in either case, so a caller waiting for it is
                         // answered even when nothing was announced.
                         if (const auto self = weakSelf.lock(); self && !error)
                             self->postRepositoryDidChangeWorkingTreeNotification();
                         if (completionHandler)
                             completionHandler(error);
                     });
}

void VLGitManager::postRepositoryDidChangeNotification() const
{
    notificationManager().postRepositoryDidChangeNotificationWithRepositoryID(m_repositoryID);
}

// An absent changeset is passed on as it is, here and in the similar methods below, so listeners
// must be ready for a notification without details.
void VLGitManager::postRepositoryDidUpdateBranchesNotificationWithChangeset(
    const std::optional<VLUpdateChangeset>& changeset) const
{
    notificationManager().postRepositoryDidUpdateBranchesNotificationWithRepositoryID(m_repositoryID,
                                                                                      changeset);
}

void VLGitManager::postRepositoryDidUpdateTagsNotificationWithChangeset(
    const std::optional<VLUpdateChangeset>& changeset) const
{
    notificationManager().postRepositoryDidUpdateTagsNotificationWithRepositoryID(m_repositoryID, changeset);
}

void VLGitManager::postRepositoryDidUpdateRemotesNotificationWithChangeset(
    const std::optional<VLUpdateChangeset>& changeset) const
{
    notificationManager().postRepositoryDidUpdateRemotesNotificationWithRepositoryID(m_repositoryID,
                                                                                     changeset);
}

void VLGitManager::postRepositoryDidUpdateRemotesServiceRepositoryNotificationWithChangeset(
    const std::optional<VLUpdateChangeset>& changeset) const
{
    notificationManager().postRepositoryDidUpdateRemotesServiceRepositoryNotificationWithRepositoryID(
        m_repositoryID, changeset);
}

void VLGitManager::postRepositoryDidUpdateStashesNotificationWithChangeset(
    const std::optional<VLUpdateChangeset>& changeset) const
{
    notificationManager().postRepositoryDidUpdateStashesNotificationWithRepositoryID(m_repositoryID,
                                                                                     changeset);
}

void VLGitManager::postRepositoryDidUpdateSubmodulesNotificationWithChangeset(
    const std::optional<VLUpdateChangeset>& changeset) const
{
    notificationManager().postRepositoryDidUpdateSubmodulesNotificationWithRepositoryID(m_repositoryID,
                                                                                        changeset);
}

// Carries no changeset, unlike the DidUpdate form below; enqueueWorkingTreeChange() posts this one
// because it has only the operation's error at hand.
void VLGitManager::postRepositoryDidChangeWorkingTreeNotification() const
{
    notificationManager().postRepositoryDidChangeWorkingTreeNotificationWithRepositoryID(m_repositoryID);
}

void VLGitManager::postRepositoryDidUpdateWorkingTreeNotificationWithChangeset(
    const std::optional<VLUpdateChangeset>& changeset) const
{
    notificationManager().postRepositoryDidUpdateWorkingTreeNotificationWithRepositoryID(m_repositoryID,
                                                                                         changeset);
}

// No count or flag is kept here, so pairing a start with its finish is up to the caller.
void VLGitManager::postRepositoryDidStartRemoteActivityNotification() const
{
    notificationManager().postRepositoryDidStartRemoteActivityNotificationWithRepositoryID(m_repositoryID);
}

void VLGitManager::postRepositoryDidFinishRemoteActivityNotification(const QVariantMap& userInfo) const
{
    notificationManager().postRepositoryDidFinishRemoteActivityNotificationWithRepositoryID(m_repositoryID,
                                                                                            userInfo);
}
