#pragma once

#include "OperationQueue.h"
#include "VLServiceOperationManager.h"

#include <functional>
#include <memory>
#include <mutex>

class VLServiceOperation;
class VLServiceQueueDelegate;

// The one queue of every request to a hosting service: at most four at a time, the rest waiting
// in the order they came. It keeps the accepted, unfinished operations and mirrors each one's
// life (accepted, started, progress, finished) into the service activity log on the main thread.
class VLServiceQueue {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    static constexpr int MaxConcurrentOperationCount = 4;

    static VLServiceQueue& sharedQueue();

    OperationQueue& queue() { return m_queue; }
    // The handler, if any, runs once after the operation has ended, on a worker thread, with its
    // error (a cancellation error when it was cancelled). Nothing is coalesced: two reloads in a
    // row run twice.
    void enqueueOperation(const std::shared_ptr<VLServiceOperation>& operation,
                          CompletionHandler completionHandler);
    // Blocks until the operation has ended; false with its error when it failed.
    bool runOperation(const std::shared_ptr<VLServiceOperation>& operation, ErrorPtr* error);

    std::shared_ptr<VLServiceOperation> operationForIdentifier(const QString& identifier) const;
    int registeredOperationCount() const;
    // The accepted, unfinished operations, in the order they came.
    QList<std::shared_ptr<VLServiceOperation>> registeredOperations() const;

private:
    friend class VLServiceQueueDelegate;
    VLServiceQueue();
    void operationDidFinish(const VLServiceOperation& operation);

    OperationQueue m_queue;
    std::shared_ptr<VLServiceQueueDelegate> m_delegate;
    mutable std::mutex m_registryMutex;
    VLServiceOperationManager m_operationManager;
};
