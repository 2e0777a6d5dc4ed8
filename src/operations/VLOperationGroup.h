#pragma once

#include "KDOperation.h"
#include "OperationQueue.h"
#include "VLOperationGroupDelegate.h"

#include <QList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// Watches a batch of operations already handed to their queues: tells its delegate as each one
// ends (also those that had ended before the batch saw them) and reports the end of the whole
// batch once. It neither starts, orders nor cancels the operations. Delegate and handler run on
// the batch's own serial callback queue.
class VLOperationGroup : public std::enable_shared_from_this<VLOperationGroup> {
public:
    using CompletionHandler = std::function<void(VLOperationGroup&)>;

    static std::shared_ptr<VLOperationGroup>
    groupWithOperations(const QList<KDOperationPtr>& operations,
                        const std::weak_ptr<VLOperationGroupDelegate>& delegate,
                        CompletionHandler completionHandler);
    // Whatever still waits on the callback queue is cancelled.
    ~VLOperationGroup();

    const QList<KDOperationPtr>& operations() const { return m_operations; }
    QList<KDOperationPtr> activeOperations() const;
    bool isFinished() const { return m_finished; }
    std::shared_ptr<VLOperationGroupDelegate> delegate() const { return m_delegate.lock(); }
    OperationQueue& callbackQueue() { return *m_callbackQueue; }

private:
    struct ConstructionToken {
        explicit ConstructionToken() = default;
    };

public:
    // Use groupWithOperations: watching needs the batch to be shared from its creation on.
    VLOperationGroup(ConstructionToken, const QList<KDOperationPtr>& operations,
                     const std::weak_ptr<VLOperationGroupDelegate>& delegate,
                     CompletionHandler completionHandler);

private:
    void startWatching();
    // Both run on the callback queue.
    void reportEndedOperations();
    void finishGroup();
    void stopObserving();

    const QList<KDOperationPtr> m_operations;
    const std::weak_ptr<VLOperationGroupDelegate> m_delegate;
    mutable std::mutex m_mutex;
    QList<KDOperationPtr> m_activeOperations;
    QList<int> m_observerTokens;
    CompletionHandler m_completionHandler;
    std::atomic<bool> m_finished{false};
    std::unique_ptr<OperationQueue> m_callbackQueue;
};
