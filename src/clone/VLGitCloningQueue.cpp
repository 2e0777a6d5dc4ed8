/*
 * Hands clones to an operation queue and carries their reports back to the main thread.
 * enqueueOperation() registers a clone in two maps under m_mutex before adding it; the clone then
 * calls the delegate methods, which post to the main queue, where the activity record,
 * m_appliedProgress and the aggregate are updated. An entry in m_pendingProgress marks a clone as
 * still open: once cloneOperationDidFinish() removes it, late progress is dropped.
 */
#include "VLGitCloningQueue.h"

#include "Assert.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLGitCloneActivityManager.h"
#include "VLGitCloneNotificationManager.h"
#include "VLGitCloneOperation.h"
#include "VLGitCloneOptions.h"
#include "VLGitCloningQueueProgress.h"
#include "VLHelpers.h"

#include <QTimer>

namespace {

VLGitCloneActivityInfo activityInfoOfOperation(const VLGitCloneOperation& operation)
{
    // Without a connection the SCM and service fields keep their defaults.
    VLGitCloneActivityInfo info;
    info.identifier = operation.identifier();
    info.remoteURLString = operation.remoteURL();
    info.destinationURL = operation.destinationURL();
    if (const auto& connection = operation.remoteConnection()) {
        info.scmType = qint64(connection->scmType);
        info.serviceType = qint64(connection->serviceType);
        info.serviceIdentifier = connection->serviceIdentifier;
        info.serviceAccountIdentifier = connection->serviceAccountIdentifier;
    }
    info.clonesBareRepository = operation.boolOption(VLGitCloneRepositoryOptionBare);
    info.initializesSubmodules = operation.boolOption(VLGitCloneRepositoryOptionInitializeSubmodules);
    info.usesLFSClone = operation.boolOption(VLGitCloneRepositoryOptionUseLFSClone);
    return info;
}

void postAggregateProgress()
{
    const VLGitCloningQueueProgress& aggregate = VLGitCloningQueueProgress::currentProgress();
    VLGitCloneNotificationManager::postCloneProgressDidUpdateNotification(aggregate.maxProgressValue(),
                                                                          aggregate.currentProgressValue());
}

} // namespace

VLGitCloningQueue& VLGitCloningQueue::sharedQueue()
{
    // Never deleted, so the blocks and timers that capture a bare this cannot outlive it.
    static VLGitCloningQueue* queue = new VLGitCloningQueue;
    return *queue;
}

VLGitCloningQueue::VLGitCloningQueue()
    : m_queue(std::make_unique<OperationQueue>(
          VLHelpers::makeQueueNameWithName(QStringLiteral("Git.CloningQueue"))))
{
    m_queue->setMaxConcurrentOperationCount(MaxConcurrentCloneCount);
}

VLGitCloningQueue::~VLGitCloningQueue() = default;

void VLGitCloningQueue::enqueueOperation(const std::shared_ptr<VLGitCloneOperation>& operation,
                                         CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (!operation)
        return;
    // Read on the calling thread and captured by value, so the block below works without the
    // operation.
    const VLGitCloneActivityInfo info = activityInfoOfOperation(*operation);
    const auto record = [info] {
        VLGitCloneActivityManager::mainManager().createOrUpdateCloneActivity(info);
    };
    if (MainQueue::isMainThread())
        record();
    else
        MainQueue::async(record);
    operation->setDelegate(this);
    if (completionHandler) {
        // A strong pointer here would make the operation own itself through its completion block.
        const std::weak_ptr<VLGitCloneOperation> weakOperation = operation;
        operation->setCompletionBlock([weakOperation, completionHandler] {
            const auto strongOperation = weakOperation.lock();
            completionHandler(strongOperation ? strongOperation->error() : nullptr);
        });
    }
    {
        // Progress for an identifier missing from m_pendingProgress is dropped, so the entry has
        // to exist before the clone can report.
        std::lock_guard lock(m_mutex);
        m_operationsByUUID.insert(operation->identifier(), operation);
        m_pendingProgress.insert(operation->identifier(), PendingProgress());
    }
    // Posted before addOperation(), so that the matching decrement of a clone that ends quickly
    // cannot be posted first.
    MainQueue::async([] {
        VLGitCloningQueueProgress::currentProgress().incrementMaxProgressValue();
        postAggregateProgress();
    });
    m_queue->addOperation(operation);
}

void VLGitCloningQueue::cancelOperationWithUUID(const QString& uuid)
{
    VL_PARAMETER_ASSERT(!uuid.isEmpty(), "uuid");
    std::shared_ptr<VLGitCloneOperation> operation;
    {
        // The pointer is copied out so that cancel() runs unlocked: m_mutex is not recursive, and
        // a cancel that led to cloneOperationDidFinish() on this thread would deadlock.
        std::lock_guard lock(m_mutex);
        operation = m_operationsByUUID.value(uuid);
    }
    if (operation)
        operation->cancel();
}

QStringList VLGitCloningQueue::allCloneOperationUUIDs() const
{
    std::lock_guard lock(m_mutex);
    return m_operationsByUUID.keys();
}

qint64 VLGitCloningQueue::deliveredProgressCount() const
{
    std::lock_guard lock(m_mutex);
    return m_deliveredProgressCount;
}

void VLGitCloningQueue::cloneOperationDidUpdateProgress(VLGitCloneOperation& operation,
                                                        const VLProgress& progress)
{
    const QString uuid = operation.identifier();
    qint64 delay = 0;
    {
        std::lock_guard lock(m_mutex);
        const auto pending = m_pendingProgress.find(uuid);
        if (pending == m_pendingProgress.end())
            return;
        // The newest report overwrites any waiting one, so a delivery that is already scheduled
        // picks it up and no second one is needed.
        pending->latest = progress;
        if (pending->isScheduled)
            return;
        pending->isScheduled = true;
        // The first report goes out without delay. Later ones wait out the interval: 30 ms after a
        // delivery the delay is 100 - 30 = 70 ms, after 250 ms it is 0.
        if (pending->sinceDelivery.isValid())
            delay = std::max<qint64>(0, ProgressIntervalMilliseconds - pending->sinceDelivery.elapsed());
    }
    MainQueue::async([this, uuid, delay] {
        if (delay == 0)
            deliverProgress(uuid);
        else
            QTimer::singleShot(int(delay), &m_timerContext, [this, uuid] { deliverProgress(uuid); });
    });
}

void VLGitCloningQueue::deliverProgress(const QString& uuid)
{
    std::optional<VLProgress> progress;
    {
        std::lock_guard lock(m_mutex);
        const auto pending = m_pendingProgress.find(uuid);
        if (pending == m_pendingProgress.end())
            return;
        progress = std::move(pending->latest);
        pending->latest.reset();
        // Cleared together with latest under the lock, so a report arriving from here on schedules
        // a new delivery.
        pending->isScheduled = false;
        pending->sinceDelivery.start();
        if (progress)
            ++m_deliveredProgressCount;
    }
    if (!progress)
        return;
    VLGitCloneActivityManager::mainManager().updateProgress(*progress, uuid);
    double& applied = m_appliedProgress[uuid];
    const double delta = progress->value() - applied;
    // The aggregate only gets the growth, and a step back is ignored: reports of 0.3, 0.5 and 0.4
    // add 0.3, 0.2 and nothing.
    if (delta > 0) {
        applied = progress->value();
        VLGitCloningQueueProgress::currentProgress().increaseCurrentProgressValueBy(delta);
        postAggregateProgress();
    }
}

void VLGitCloningQueue::cloneOperationDidFinish(VLGitCloneOperation& operation)
{
    const QString uuid = operation.identifier();
    {
        // From here a delivery still waiting on a timer finds no entry and returns, so it cannot
        // add to the aggregate after the block below has taken the clone's share out.
        std::lock_guard lock(m_mutex);
        m_operationsByUUID.remove(uuid);
        m_pendingProgress.remove(uuid);
    }
    const ErrorPtr error = operation.error();
    // Cancelled before failed: a cancelled clone shows no error.
    const VLGitCloneActivityStatus status = operation.isCancelled() ? VLGitCloneActivityStatus::Cancelled
                                            : error                 ? VLGitCloneActivityStatus::Failed
                                                                    : VLGitCloneActivityStatus::Finished;
    // A clone that ended well keeps git's warnings as its message: one may mean nothing was
    // checked out.
    const QString errorMessage = status == VLGitCloneActivityStatus::Finished ? operation.warningMessage()
                                 : status != VLGitCloneActivityStatus::Failed ? QString()
                                 : error->localizedFailureReason().isEmpty()
                                     ? error->localizedDescription()
                                     : error->localizedFailureReason();
    const QString output = operation.progress().output();
    MainQueue::async([this, uuid, status, errorMessage, output] {
        VLGitCloneActivityManager::mainManager().finishCloneActivity(uuid, status, errorMessage, output);
        VLGitCloningQueueProgress& aggregate = VLGitCloningQueueProgress::currentProgress();
        // The clone's share leaves before the maximum drops. With shares of 0.9 and 0.5, 1.4 of 2
        // becomes 0.5 of 1; the other way round the maximum would first cut 1.4 to 1 and leave
        // 0.1.
        aggregate.decreaseCurrentProgressValueBy(m_appliedProgress.take(uuid));
        aggregate.decrementMaxProgressValue();
        postAggregateProgress();
        VLGitCloneNotificationManager::postCloneDidFinishNotification();
    });
}
