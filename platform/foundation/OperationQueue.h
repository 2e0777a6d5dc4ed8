#pragma once

#include "KDOperation.h"

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class OperationQueuePrivate;

// Runs operations on worker threads of its own, at most maxConcurrentOperationCount at a time, in
// the order they were added among those that are ready. An operation waiting for its dependencies
// never occupies a worker. Destroying the queue cancels what is left and waits for it to end.
class OperationQueue {
public:
    static constexpr int DefaultMaxConcurrentOperationCount = 8;
    // How long a worker woken by expectOperation stays awake for the operation.
    static constexpr std::chrono::microseconds ExpectedOperationWait{200};

    explicit OperationQueue(const QString& name = {},
                            int maxConcurrentOperationCount = DefaultMaxConcurrentOperationCount);
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    // A queue that runs one operation at a time.
    static std::unique_ptr<OperationQueue> serialQueue(const QString& name);
    // Cancels the work of every queue and waits for it to end; the queues run nothing afterwards.
    // Called at the end of main, so that no operation still runs while the process's statics
    // (shared queues, cached expressions) are destroyed.
    static void shutdownAllQueues();

    QString name() const;
    int maxConcurrentOperationCount() const;
    void setMaxConcurrentOperationCount(int count);

    void addOperation(const KDOperationPtr& operation);
    // Runs the block as an operation of this queue.
    KDOperationPtr performBlock(std::function<void()> block);
    // Wakes a sleeping worker ahead of an operation the caller is about to add: waking a thread
    // whose processor went idle takes tens of microseconds, which then overlap the caller's
    // preparation instead of following it. The worker waits for work a moment
    // (ExpectedOperationWait) before it sleeps again. Nothing when an idle worker is awake already
    // or none sleeps.
    void expectOperation();

    // The operations added and not yet finished, in the order they were added.
    QList<KDOperationPtr> operations() const;
    int operationCount() const;
    int runningOperationCount() const;
    // Operations neither executing, finished nor cancelled.
    int pendingOperationCount() const;

    // A suspended queue starts nothing new; cancelled operations still end (without their work),
    // so that nobody waits on them for ever.
    void setSuspended(bool suspended);
    bool isSuspended() const;
    void cancelAllOperations();
    // Same main-thread behaviour as KDOperation::waitUntilFinished.
    void waitUntilAllOperationsAreFinished();

private:
    std::shared_ptr<OperationQueuePrivate> d;
};
