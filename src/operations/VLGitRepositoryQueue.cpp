/*
 * Registers each operation of a repository, makes it wait for the earlier ones it conflicts with
 * and passes it to a process-wide operation queue. Every VLGitRepositoryQueue has its own mutex
 * and operation manager, while the operation queue, both observers and the termination flag are
 * shared by all of them. As the delegate of its operations it passes their events on to one of the
 * two observers, chosen by group(), and unregisters an operation when it ends.
 */
#include "VLGitRepositoryQueue.h"

#include "Assert.h"
#include "VLGitRepositoryQueueManager.h"
#include "VLHelpers.h"
#include "VLLog.h"

#include <atomic>

namespace {

constexpr int MaxConcurrentRepositoryOperationCount = 8;

// The shared queue is process-wide, and so is its termination.
std::atomic<bool> repositoryQueuesTerminated{false};

// Guards the pointer alone. The lookup below hands out a shared_ptr copy, so the observer is
// called after this lock is released and lives through the call even if it is replaced meanwhile.
std::mutex remoteOperationObserverMutex;
std::shared_ptr<VLGitRemoteOperationObserver> remoteOperationObserverInstance;

// The observer, when the operation is of the remote families.
std::shared_ptr<VLGitRemoteOperationObserver> remoteOperationObserverFor(const VLOperation& operation)
{
    // Operations of other classes fail the cast and get no observer. A non-null result thus proves
    // the class, which the delegate methods rely on for their static_cast.
    const auto* repositoryOperation = dynamic_cast<const VLGitRepositoryOperation*>(&operation);
    if (!repositoryOperation)
        return nullptr;
    const QString group = repositoryOperation->group();
    if (group != QLatin1String(VLGitRemoteOperationTypeKey) &&
        group != QLatin1String(VLGitRemoteURLOperationTypeKey))
        return nullptr;
    std::lock_guard lock(remoteOperationObserverMutex);
    return remoteOperationObserverInstance;
}

std::mutex repositoryActivityObserverMutex;
std::shared_ptr<VLGitRepositoryActivityObserver> repositoryActivityObserverInstance;

// The activity observer, when the operation is a repository operation of no remote family.
std::shared_ptr<VLGitRepositoryActivityObserver> repositoryActivityObserverFor(const VLOperation& operation)
{
    const auto* repositoryOperation = dynamic_cast<const VLGitRepositoryOperation*>(&operation);
    if (!repositoryOperation)
        return nullptr;
    // The reverse of the test above, so the two observers do not share an operation:
    // VLGitRemoteOperationTypeKey goes to the remote one, VLGitOperationGroupRepository to this
    // one.
    const QString group = repositoryOperation->group();
    if (group == QLatin1String(VLGitRemoteOperationTypeKey) ||
        group == QLatin1String(VLGitRemoteURLOperationTypeKey))
        return nullptr;
    std::lock_guard lock(repositoryActivityObserverMutex);
    return repositoryActivityObserverInstance;
}

} // namespace

VLGitRepositoryQueue::VLGitRepositoryQueue(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
    , m_queue(sharedGitRepositoryQueue())
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
}

std::shared_ptr<VLGitRepositoryQueue>
VLGitRepositoryQueue::sharedQueueForRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    return VLGitRepositoryQueueManager::sharedManager().repositoryQueueForRepository(repository);
}

OperationQueue& VLGitRepositoryQueue::sharedGitRepositoryQueue()
{
    static OperationQueue queue(VLHelpers::makeQueueNameWithName(QStringLiteral("Git.RepositoryQueue")),
                                MaxConcurrentRepositoryOperationCount);
    return queue;
}

void VLGitRepositoryQueue::enqueueOperation(const VLGitRepositoryOperationPtr& operation,
                                            CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (!operation)
        return;
    // Delegate and handler are set before the hand-over, because a worker may start the operation
    // at once. weak_from_this() is empty unless a shared_ptr owns this queue, so queues have to be
    // created through one.
    operation->setDelegate(weak_from_this());
    if (completionHandler)
        operation->setCompletionHandler(std::move(completionHandler));

    // Dependencies, registration and hand-over under one lock: an operation's dependencies are
    // complete before it can start, and registrations happen in enqueue order.
    std::lock_guard lock(m_mutex);
    // Asked before addOperation registers the operation, so it cannot turn up among its own
    // dependencies. Example: with a write of the tags group registered, a read of that group gets
    // it as a dependency, while a read of the stashes group alone does not.
    const QList<VLGitRepositoryOperationPtr> dependencies =
        m_operationManager.dependenciesForGroups(operation->groups(), operation->isWriteOperation());
    operation->addDependencies(QList<KDOperationPtr>(dependencies.begin(), dependencies.end()));
    if (VLLog::isDetailedLoggingEnabled()) {
        VLLog::write(
            VLLog::Category::Default,
            QStringLiteral(
                "Adding operation '%1' to repository queue\nRunning Operations: %2\nQueued Operations: %3")
                .arg(VLOperation::className(*operation))
                .arg(m_queue.runningOperationCount())
                .arg(m_queue.pendingOperationCount()));
    }
    m_operationManager.addOperation(operation);
    operation->setDateEnqueued(QDateTime::currentDateTimeUtc());
    // The observers are called with m_mutex held and must not call this queue's locking methods
    // from here, since std::mutex is not recursive.
    if (const auto observer = remoteOperationObserverFor(*operation))
        observer->remoteOperationWasEnqueued(*operation);
    if (const auto observer = repositoryActivityObserverFor(*operation))
        observer->operationWasEnqueued(*operation);
    // After termination an operation is still registered and handed over, but already cancelled.
    if (repositoryQueuesTerminated)
        operation->cancel();
    m_queue.addOperation(operation);
}

bool VLGitRepositoryQueue::runOperation(const VLGitRepositoryOperationPtr& operation, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (!operation)
        return false;
    // Must not be called from inside an operation that the new one has to wait for: each would
    // then wait for the other.
    enqueueOperation(operation, nullptr);
    operation->waitUntilFinished();
    const ErrorPtr failure = operation->outcomeError();
    setError(error, failure);
    return failure == nullptr;
}

void VLGitRepositoryQueue::cancelOperationWithUUID(const QString& identifier)
{
    // Runs against a bare URL are listed in the activity log too, and cancelled from it.
    cancelOperationsWithIdentifiers({identifier}, QString::fromLatin1(VLGitRemoteOperationTypeKey));
    cancelOperationsWithIdentifiers({identifier}, QString::fromLatin1(VLGitRemoteURLOperationTypeKey));
}

void VLGitRepositoryQueue::cancelOperationsWithIdentifiers(const QSet<QString>& identifiers,
                                                           const QString& type)
{
    // The candidates are a copy taken under the lock and are cancelled after its release. If
    // cancelling ends an operation at once, operationDidFinish needs the same mutex.
    const QList<VLGitRepositoryOperationPtr> candidates = allOperationsForGroup(type);
    for (const VLGitRepositoryOperationPtr& operation : candidates) {
        if (identifiers.contains(operation->identifier()))
            operation->cancel();
    }
}

QList<VLGitRepositoryOperationPtr> VLGitRepositoryQueue::allRemoteOperations() const
{
    return allOperationsForGroup(QString::fromLatin1(VLGitRemoteOperationTypeKey));
}

QList<VLGitRepositoryOperationPtr> VLGitRepositoryQueue::allOperationsForGroup(const QString& type) const
{
    std::lock_guard lock(m_mutex);
    return m_operationManager.allOperationsForType(type);
}

QStringList VLGitRepositoryQueue::allRemoteOperationUUIDs() const
{
    QStringList identifiers;
    for (const VLGitRepositoryOperationPtr& operation : allRemoteOperations())
        identifiers.append(operation->identifier());
    return identifiers;
}

void VLGitRepositoryQueue::terminate(std::chrono::milliseconds gracePeriod)
{
    // Flag and suspension reach beyond this repository: both are shared by all
    // VLGitRepositoryQueue objects, and nothing here sets them back.
    repositoryQueuesTerminated = true;
    m_queue.setSuspended(true);
    QList<KDOperationPtr> runningWrites;
    for (const KDOperationPtr& operation : m_queue.operations()) {
        const auto repositoryOperation = std::dynamic_pointer_cast<VLGitRepositoryOperation>(operation);
        // Only a write that is already running is spared for now; a queued write is cancelled like
        // the reads.
        if (operation->isExecuting() && repositoryOperation && repositoryOperation->isWriteOperation())
            runningWrites.append(operation);
        else
            operation->cancel();
    }
    // Killing git in the middle of a commit or rebase would leave index.lock behind.
    const auto deadline = std::chrono::steady_clock::now() + gracePeriod;
    // All running writes share one deadline. With 5000 ms, a first write that takes 3000 leaves
    // 2000 for the second; once the time is used up, the rest get a wait of 0 and are cancelled
    // unless already finished.
    for (const KDOperationPtr& operation : runningWrites) {
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (!operation->waitUntilFinished(std::max(remaining, std::chrono::milliseconds(0))))
            operation->cancel();
    }
    // A cancelled operation that was running ends soon (its git is killed); its results must not
    // arrive after the run has ended.
    for (const KDOperationPtr& operation : m_queue.operations()) {
        // This limit counts per operation: three that do not end could hold up the quit for 6000
        // ms.
        if (operation->isExecuting())
            operation->waitUntilFinished(std::chrono::milliseconds(2000));
    }
}

void VLGitRepositoryQueue::setRemoteOperationObserver(std::shared_ptr<VLGitRemoteOperationObserver> observer)
{
    // An event that fetched the old observer just before may still reach it after this returns.
    std::lock_guard lock(remoteOperationObserverMutex);
    remoteOperationObserverInstance = std::move(observer);
}

void VLGitRepositoryQueue::setRepositoryActivityObserver(
    std::shared_ptr<VLGitRepositoryActivityObserver> observer)
{
    std::lock_guard lock(repositoryActivityObserverMutex);
    repositoryActivityObserverInstance = std::move(observer);
}

void VLGitRepositoryQueue::operationDidStart(VLOperation& operation)
{
    // The remote observer is not told of starts; it hears of enqueueing, progress and end.
    if (const auto observer = repositoryActivityObserverFor(operation))
        observer->operationDidStart(static_cast<VLGitRepositoryOperation&>(operation));
}

void VLGitRepositoryQueue::operationDidUpdateProgress(VLOperation& operation, const VLProgress& progress)
{
    if (const auto observer = remoteOperationObserverFor(operation))
        observer->remoteOperationDidUpdateProgress(static_cast<VLGitRepositoryOperation&>(operation),
                                                   progress);
    if (const auto observer = repositoryActivityObserverFor(operation))
        observer->operationDidUpdateProgress(static_cast<VLGitRepositoryOperation&>(operation), progress);
}

void VLGitRepositoryQueue::operationDidFinish(VLOperation& operation)
{
    // Observers are told first and without m_mutex, so they can still find the operation in this
    // queue's lists.
    if (const auto observer = remoteOperationObserverFor(operation))
        observer->remoteOperationDidFinish(static_cast<VLGitRepositoryOperation&>(operation));
    if (const auto observer = repositoryActivityObserverFor(operation))
        observer->operationDidFinish(static_cast<VLGitRepositoryOperation&>(operation));
    const auto repositoryOperation =
        std::dynamic_pointer_cast<VLGitRepositoryOperation>(operation.shared_from_this());
    if (!repositoryOperation)
        return;
    std::lock_guard lock(m_mutex);
    m_operationManager.removeOperation(repositoryOperation);
}
