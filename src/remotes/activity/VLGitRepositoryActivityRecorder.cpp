/*
 * Turns the queues' callbacks into calls on the log. Enqueue, start and finish each send a full
 * snapshot through record, while progress goes through a mutex-guarded table that keeps only the
 * newest value per run. The operation is read on the calling thread; the queued closures carry
 * copies and do not touch it.
 */
#include "VLGitRepositoryActivityRecorder.h"

#include "VLGitRepositoryActivityInfo.h"
#include "VLGitRepositoryActivityManager.h"
#include "VLGitRepositoryOperation.h"

#include "MainQueue.h"

VLGitRepositoryActivityRecorder::VLGitRepositoryActivityRecorder(VLGitRepositoryActivityManager& manager)
    : m_manager(manager)
{
}

void VLGitRepositoryActivityRecorder::record(VLGitRepositoryOperation& operation, bool finishes)
{
    const auto info = VLGitRepositoryActivityInfo::repositoryActivityInfoWithRepositoryOperation(operation);
    if (!info)
        return;
    MainQueue::async([this, alive = std::weak_ptr<int>(m_lifetime), info = *info, finishes] {
        if (alive.expired())
            return;
        if (finishes)
            m_manager.finishRepositoryActivityWithRepositoryActivityInfo(info);
        else
            m_manager.createOrUpdateRepositoryActivityWithRepositoryActivityInfo(info);
    });
}

void VLGitRepositoryActivityRecorder::operationWasEnqueued(VLGitRepositoryOperation& operation)
{
    record(operation, false);
}

void VLGitRepositoryActivityRecorder::operationDidStart(VLGitRepositoryOperation& operation)
{
    record(operation, false);
}

void VLGitRepositoryActivityRecorder::operationDidUpdateProgress(VLGitRepositoryOperation& operation,
                                                                 const VLProgress& progress)
{
    if (operation.repositoryID().isNull())
        return;
    const QString identifier = operation.identifier();
    {
        std::lock_guard lock(m_mutex);
        // An entry in the table means a hop is queued that has not yet taken it. If 0.1, 0.2 and
        // 0.3 arrive before the hop runs, the first queues it, the others overwrite the entry, and
        // the log gets 0.3.
        const bool isHopInFlight = m_pendingProgress.contains(identifier);
        m_pendingProgress.insert(identifier, progress);
        if (isHopInFlight)
            return;
    }
    MainQueue::async([this, alive = std::weak_ptr<int>(m_lifetime), identifier] {
        if (alive.expired())
            return;
        VLProgress latest;
        {
            std::lock_guard lock(m_mutex);
            // Taking the entry out under the lock is what lets the next report queue a new hop.
            latest = m_pendingProgress.take(identifier);
        }
        // Called with the lock released, so workers reporting progress do not wait for the log and
        // its observers.
        m_manager.updateProgress(latest, identifier);
    });
}

void VLGitRepositoryActivityRecorder::operationDidFinish(VLGitRepositoryOperation& operation)
{
    record(operation, true);
}
