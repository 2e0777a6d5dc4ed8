#pragma once

class VLGitRepositoryOperation;
class VLProgress;

// Told by every repository queue of each operation outside the remote families, as it is
// enqueued, starts, reports progress and finishes, on the thread where that happens. The
// repository activity log installs one at start.
class VLGitRepositoryActivityObserver {
public:
    virtual ~VLGitRepositoryActivityObserver() = default;
    virtual void operationWasEnqueued(VLGitRepositoryOperation& operation) = 0;
    virtual void operationDidStart(VLGitRepositoryOperation& operation) = 0;
    virtual void operationDidUpdateProgress(VLGitRepositoryOperation& operation,
                                            const VLProgress& progress) = 0;
    virtual void operationDidFinish(VLGitRepositoryOperation& operation) = 0;
};
