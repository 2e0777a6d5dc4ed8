#pragma once

class VLGitCloneOperation;
class VLProgress;

// Hears of a clone operation's progress and end, on the operation's worker thread.
class VLGitCloneOperationDelegate {
public:
    virtual ~VLGitCloneOperationDelegate() = default;
    virtual void cloneOperationDidUpdateProgress(VLGitCloneOperation& operation,
                                                 const VLProgress& progress) = 0;
    // Exactly once per operation, also for one cancelled before it started; the operation's error
    // (or its cancellation) is set by then.
    virtual void cloneOperationDidFinish(VLGitCloneOperation& operation) = 0;
};
