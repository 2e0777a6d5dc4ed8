#include "VLGitRemoteActivityRecorder.h"

#include "VLGitRemoteActivityInfo.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRemoteOperation.h"

#include "MainQueue.h"
#include "VLGitErrors.h"
#include "VLGitNotificationManager.h"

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
    // Posted on the main thread, where the log is written.
    m_localChangesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitPullDidNotRestoreLocalChangesNotification), nullptr,
        [this](const Notification& notification) { pullDidNotRestoreLocalChanges(notification); });
}

void VLGitRemoteActivityRecorder::pullDidNotRestoreLocalChanges(const Notification& notification)
{
    const QString identifier =
        notification.userInfo.value(QString::fromLatin1(VLGitRemoteActivityUserInfoRemoteActivityKey))
            .toString();
    const auto error =
        notification.userInfo.value(QString::fromLatin1(VLGitNotificationErrorKey)).value<ErrorPtr>();
    if (identifier.isEmpty() || !error)
        return;
    // Changes back with conflicts wait for the user as a merge's conflicts do; refused, they wait
    // on the stash, which the run's detail names.
    const ErrorPtr underlying = error->underlyingError();
    const bool conflicted = underlying && VLGitErrors::isGitMergeConflictError(*underlying);
    auto info = VLGitRemoteActivityInfo::errorRemoteActivityInfoWithIdentifier(identifier, QString(), error);
    if (conflicted) {
        info.status = VLGitRemoteActivityStatus::Stopped;
        // A stop's detail leaves out the error's title, which here is what happened: it follows
        // git's lines of the run.
        const auto activity = m_manager.remoteActivityWithIdentifier(identifier);
        const QString output = activity ? activity->progressOutput() : QString();
        info.output =
            (output.isEmpty() ? QString() : output + QLatin1Char('\n')) + error->localizedDescription();
    }
    m_manager.finishRemoteActivityWithRemoteActivityInfo(info);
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
