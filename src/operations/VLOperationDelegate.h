#pragma once

class VLOperation;
class VLProgress;

// Told of an operation's start, progress and finish, on the operation's worker thread.
// Every method is optional; the progress is a copy taken at the moment of the report.
class VLOperationDelegate {
public:
    virtual ~VLOperationDelegate() = default;
    virtual void operationDidStart(VLOperation& operation);
    virtual void operationDidUpdateProgress(VLOperation& operation, const VLProgress& progress);
    virtual void operationDidFinish(VLOperation& operation);
};
