#pragma once

#include "NotificationCenter.h"
#include "VLGitRemoteOperationObserver.h"
#include "VLProgress.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <mutex>

class VLGitRemoteActivityManager;

// Carries what the repository queues report of remote operations to the activity log on the main
// queue: a snapshot as each is enqueued and as it finishes, and their progress coalesced at the
// source: one hop in flight for all operations together, carrying each one's latest progress, and
// the next hop no sooner than an interval after the last, so that any number of concurrent runs
// costs the main thread at most about 30 hops a second.
class VLGitRemoteActivityRecorder : public VLGitRemoteOperationObserver {
public:
    static constexpr int ProgressHopIntervalMilliseconds = 34;

    // Made on the main thread, where its hops run.
    explicit VLGitRemoteActivityRecorder(VLGitRemoteActivityManager& manager);

    void remoteOperationWasEnqueued(VLGitRepositoryOperation& operation) override;
    void remoteOperationDidUpdateProgress(VLGitRepositoryOperation& operation,
                                          const VLProgress& progress) override;
    void remoteOperationDidFinish(VLGitRepositoryOperation& operation) override;

    // Hops that carried progress to the main thread so far.
    qint64 progressHopCount() const;

private:
    // On the main thread: hands every pending progress to the log, then waits the interval before
    // the next hop may run.
    void deliverPendingProgress();
    // A pull's run ended well, and the local changes did not come back after it: its record says so.
    void pullDidNotRestoreLocalChanges(const Notification& notification);

    VLGitRemoteActivityManager& m_manager;
    mutable std::mutex m_mutex;
    // The latest progress of each operation not yet handed to the log.
    QHash<QString, VLProgress> m_pendingProgress;
    // A hop is queued or its interval has not ended: new progress only waits in the table.
    bool m_isHopScheduled = false;
    qint64 m_progressHopCount = 0;
    QObject m_timerContext;
    // The hops queued on the main queue run only while the recorder lives (it goes with its manager).
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
    ObserverToken m_localChangesObserver;
};
