#pragma once

#include "OperationQueue.h"
#include "VLOperation.h"

#include <functional>

// The one serial queue of every bookmark operation of the process.
class VLBookmarkQueue {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;

    static VLBookmarkQueue& sharedQueue();

    OperationQueue& queue() { return m_queue; }
    // The handler runs on the worker thread that ended the operation.
    void enqueueOperation(const std::shared_ptr<VLOperation>& operation, CompletionHandler completionHandler);
    // Blocks until the operation has finished. Refused from a bookmark operation, which would
    // wait for itself on the serial queue.
    bool runOperation(const std::shared_ptr<VLOperation>& operation, ErrorPtr* error);

private:
    VLBookmarkQueue();
    OperationQueue m_queue;
};
