#include "VLGitRemoteActivityRecorder.h"

#include "VLGitRemoteActivityInfo.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRemoteOperation.h"

#include "MainQueue.h"

#include <QTimer>

namespace {

std::optional<VLGitRemoteActivityInfo> snapshotOf(VLGitRepositoryOperation& operation)
{
    const auto* remoteOperation = dynamic_cast<const VLGitRemoteOperation*>(&operation);
    return remoteOperation ? VLGitRemoteActivityInfo::remoteActivityInfoWithRemoteOperation(*remoteOperation)
                           : std::nullopt;
}

} // namespace

VLGitRemoteActivityRecorder::VLGitRemoteActivityRecorder(VLGitRemoteActivityManager& manager)
    : m_manager(manager)
{
}

void VLGitRemoteActivityRecorder::remoteOperationWasEnqueued(VLGitRepositoryOperation& operation)
{
    if (const auto info = snapshotOf(operation)) {
        MainQueue::async([this, alive = std::weak_ptr<int>(m_lifetime), info = *info] {
            if (!alive.expired())
                m_manager.createOrUpdateRemoteActivityWithRemoteActivityInfo(info);
        });
    }
}

void VLGitRemoteActivityRecorder::remoteOperationDidUpdateProgress(VLGitRepositoryOperation& operation,
                                                                   const VLProgress& progress)
{
    const auto* remoteOperation = dynamic_cast<const VLGitRemoteOperation*>(&operation);
    if (!remoteOperation || (!remoteOperation->remoteInfo() && remoteOperation->remoteURLString().isEmpty()))
        return;
    {
        std::lock_guard lock(m_mutex);
        m_pendingProgress.insert(operation.identifier(), progress);
        if (m_isHopScheduled)
            return;
        m_isHopScheduled = true;
    }
    MainQueue::async([this, alive = std::weak_ptr<int>(m_lifetime)] {
        if (!alive.expired())
            deliverPendingProgress();
    });
}

void VLGitRemoteActivityRecorder::deliverPendingProgress()
{
    QHash<QString, VLProgress> pending;
    {
        std::lock_guard lock(m_mutex);
        pending.swap(m_pendingProgress);
        // The interval ended with nothing new: the next progress hops at once, which is still an
        // interval after the last hop.
        if (pending.isEmpty()) {
            m_isHopScheduled = false;
            return;
        }
        ++m_progressHopCount;
    }
    for (auto entry = pending.cbegin(); entry != pending.cend(); ++entry)
        m_manager.updateProgress(entry.value(), entry.key());
    // Progress that arrives meanwhile waits for the interval's end and goes in the same hop.
    QTimer::singleShot(ProgressHopIntervalMilliseconds, &m_timerContext, [this] { deliverPendingProgress(); });
}

void VLGitRemoteActivityRecorder::remoteOperationDidFinish(VLGitRepositoryOperation& operation)
{
    if (const auto info = snapshotOf(operation)) {
        MainQueue::async([this, alive = std::weak_ptr<int>(m_lifetime), info = *info] {
            if (!alive.expired())
                m_manager.finishRemoteActivityWithRemoteActivityInfo(info);
        });
    }
}

qint64 VLGitRemoteActivityRecorder::progressHopCount() const
{
    std::lock_guard lock(m_mutex);
    return m_progressHopCount;
}
