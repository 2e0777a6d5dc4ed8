#pragma once

#include "OperationQueue.h"
#include "VLOperation.h"

#include <functional>
#include <memory>

// The shared background queue for operations that belong to no single repository: at most 4 at
// once, no ordering, no delegate, no activity record.
class VLGitQueue {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;

    static VLGitQueue& sharedQueue();

    OperationQueue& queue() { return m_queue; }
    // The handler runs on the worker thread that ended the operation.
    void enqueueOperation(const std::shared_ptr<VLOperation>& operation, CompletionHandler completionHandler);
    // Blocks until the operation has finished; false with its error when it failed.
    bool runOperation(const std::shared_ptr<VLOperation>& operation, ErrorPtr* error);

private:
    VLGitQueue();
    OperationQueue m_queue;
};
