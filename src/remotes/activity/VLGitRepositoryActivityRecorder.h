#pragma once

#include "VLGitRepositoryActivityObserver.h"
#include "VLProgress.h"

#include <QHash>
#include <mutex>

class VLGitRepositoryActivityManager;

// Feeds the repository activity log from the queues: each snapshot and progress goes to the main
// thread, progress at most one hop in flight per run (the hop takes the latest).
class VLGitRepositoryActivityRecorder : public VLGitRepositoryActivityObserver {
public:
    explicit VLGitRepositoryActivityRecorder(VLGitRepositoryActivityManager& manager);

    void operationWasEnqueued(VLGitRepositoryOperation& operation) override;
    void operationDidStart(VLGitRepositoryOperation& operation) override;
    void operationDidUpdateProgress(VLGitRepositoryOperation& operation, const VLProgress& progress) override;
    void operationDidFinish(VLGitRepositoryOperation& operation) override;

private:
    void record(VLGitRepositoryOperation& operation, bool finishes);

    VLGitRepositoryActivityManager& m_manager;
    std::mutex m_mutex;
    QHash<QString, VLProgress> m_pendingProgress;
};
