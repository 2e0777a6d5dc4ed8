#pragma once

#include "Error.h"
#include "VLGitCloneOperationDelegate.h"
#include "VLProgress.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class OperationQueue;

// Runs every clone, at most two at a time. It keeps the clones that have not ended by identifier,
// tells the activity store of each clone's start, progress and end, and keeps the aggregate
// progress. Progress reaches the main thread at most ten times a second per clone; the end of a
// clone is reported once, after its git has exited.
class VLGitCloningQueue : public VLGitCloneOperationDelegate {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    static constexpr int MaxConcurrentCloneCount = 2;
    static constexpr qint64 ProgressIntervalMilliseconds = 100;

    // Reports to the main activity manager of the moment.
    static VLGitCloningQueue& sharedQueue();

    // The handler gets the clone's error (null on success) on the worker thread that ended it.
    void enqueueOperation(const std::shared_ptr<class VLGitCloneOperation>& operation,
                          CompletionHandler completionHandler = {});
    // An identifier the queue does not hold does nothing.
    void cancelOperationWithUUID(const QString& uuid);
    QStringList allCloneOperationUUIDs() const;
    // Progress reports handed to the main thread so far, for the benchmark.
    qint64 deliveredProgressCount() const;

    void cloneOperationDidUpdateProgress(VLGitCloneOperation& operation, const VLProgress& progress) override;
    void cloneOperationDidFinish(VLGitCloneOperation& operation) override;

private:
    struct PendingProgress {
        std::optional<VLProgress> latest;
        bool isScheduled = false;
        QElapsedTimer sinceDelivery;
    };
    void deliverProgress(const QString& uuid);

    VLGitCloningQueue();
    ~VLGitCloningQueue() override;

    std::unique_ptr<OperationQueue> m_queue;
    mutable std::mutex m_mutex;
    QHash<QString, std::shared_ptr<VLGitCloneOperation>> m_operationsByUUID;
    QHash<QString, PendingProgress> m_pendingProgress;
    // Main thread: each clone's share of the aggregate progress.
    QHash<QString, double> m_appliedProgress;
    qint64 m_deliveredProgressCount = 0;
    // Timers of the trailing deliveries die with the queue.
    QObject m_timerContext;
};
