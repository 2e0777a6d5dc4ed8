#pragma once

#include "VLGitRepositoryActivityObserver.h"
#include "VLProgress.h"

#include <QHash>
#include <memory>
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
    // The hops queued on the main queue run only while the recorder lives: a worker may report a
    // run's end after the recorder was replaced, and its hop then arrives after it went.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};
