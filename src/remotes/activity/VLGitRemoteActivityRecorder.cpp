#include "VLGitRemoteActivityRecorder.h"

#include "VLGitRemoteActivityInfo.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRemoteOperation.h"

#include "MainQueue.h"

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
    const QString identifier = operation.identifier();
    {
        std::lock_guard lock(m_mutex);
        const bool isHopInFlight = m_pendingProgress.contains(identifier);
        m_pendingProgress.insert(identifier, progress);
        if (isHopInFlight)
            return;
        ++m_progressHopCount;
    }
    MainQueue::async([this, alive = std::weak_ptr<int>(m_lifetime), identifier] {
        if (alive.expired())
            return;
        VLProgress latest;
        {
            std::lock_guard lock(m_mutex);
            latest = m_pendingProgress.take(identifier);
        }
        m_manager.updateProgress(latest, identifier);
    });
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
