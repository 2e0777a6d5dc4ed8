#pragma once

#include "VLGitRemoteOperationObserver.h"
#include "VLProgress.h"

#include <QHash>
#include <QString>
#include <memory>
#include <mutex>

class VLGitRemoteActivityManager;

// Carries what the repository queues report of remote operations to the activity log on the main
// queue: a snapshot as each is enqueued and as it finishes, and its progress coalesced at the
// source, so that each operation has at most one progress hop in flight and the hop takes the
// latest progress.
class VLGitRemoteActivityRecorder : public VLGitRemoteOperationObserver {
public:
    explicit VLGitRemoteActivityRecorder(VLGitRemoteActivityManager& manager);

    void remoteOperationWasEnqueued(VLGitRepositoryOperation& operation) override;
    void remoteOperationDidUpdateProgress(VLGitRepositoryOperation& operation,
                                          const VLProgress& progress) override;
    void remoteOperationDidFinish(VLGitRepositoryOperation& operation) override;

    // Hops made to the main queue for progress so far, for the benchmark's count.
    qint64 progressHopCount() const;

private:
    VLGitRemoteActivityManager& m_manager;
    mutable std::mutex m_mutex;
    // The latest progress of each operation whose hop has not run yet.
    QHash<QString, VLProgress> m_pendingProgress;
    qint64 m_progressHopCount = 0;
    // The hops queued on the main queue run only while the recorder lives (it goes with its manager).
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};
