#pragma once

class VLGitRepositoryOperation;
class VLProgress;

// Told by every repository queue of each operation of the remote families (type keys
// "VLGitRemoteOperation" and "VLGitRemoteURLOperation") as it is enqueued, reports progress and
// finishes, on the thread where that happens. The remote activity log installs one at start.
class VLGitRemoteOperationObserver {
public:
    virtual ~VLGitRemoteOperationObserver() = default;
    virtual void remoteOperationWasEnqueued(VLGitRepositoryOperation& operation) = 0;
    virtual void remoteOperationDidUpdateProgress(VLGitRepositoryOperation& operation,
                                                  const VLProgress& progress) = 0;
    virtual void remoteOperationDidFinish(VLGitRepositoryOperation& operation) = 0;
};
