/*
 * Follows a batch through finish observers that do no more than post a pass to a serial callback
 * queue. There reportEndedOperations moves ended operations out of m_activeOperations and tells
 * the delegate, and finishGroup closes the batch once the list is empty. Passes cannot overlap on
 * a serial queue, so the mutex is there for the lists and the handler that other threads may
 * touch. Observers and passes hold the group weakly: it reports only while somebody keeps it
 * alive.
 */
#include "VLOperationGroup.h"

#include "VLHelpers.h"

std::shared_ptr<VLOperationGroup>
VLOperationGroup::groupWithOperations(const QList<KDOperationPtr>& operations,
                                      const std::weak_ptr<VLOperationGroupDelegate>& delegate,
                                      CompletionHandler completionHandler)
{
    auto group = std::make_shared<VLOperationGroup>(ConstructionToken(), operations, delegate,
                                                    std::move(completionHandler));
    group->startWatching();
    return group;
}

VLOperationGroup::VLOperationGroup(ConstructionToken, const QList<KDOperationPtr>& operations,
                                   const std::weak_ptr<VLOperationGroupDelegate>& delegate,
                                   CompletionHandler completionHandler)
    : m_operations(operations)
    , m_delegate(delegate)
    , m_activeOperations(operations)
    , m_completionHandler(std::move(completionHandler))
    , m_callbackQueue(OperationQueue::serialQueue(
          VLHelpers::makeQueueNameWithName(QStringLiteral("OperationGroup.callbackQueue"))))
{
}

VLOperationGroup::~VLOperationGroup()
{
    stopObserving();
}

QList<KDOperationPtr> VLOperationGroup::activeOperations() const
{
    std::lock_guard lock(m_mutex);
    return m_activeOperations;
}

void VLOperationGroup::startWatching()
{
    const std::weak_ptr<VLOperationGroup> weakSelf = weak_from_this();
    // Kept in the order of m_operations, because stopObserving pairs token i with operation i.
    QList<int> tokens;
    for (const KDOperationPtr& operation : m_operations) {
        tokens.append(operation->addFinishObserver([weakSelf] {
            if (const auto self = weakSelf.lock()) {
                self->m_callbackQueue->performBlock([weakSelf] {
                    if (const auto group = weakSelf.lock())
                        group->reportEndedOperations();
                });
            }
        }));
    }
    {
        std::lock_guard lock(m_mutex);
        m_observerTokens = tokens;
    }
    // Covers operations that ended before they were observed, and an empty batch.
    m_callbackQueue->performBlock([weakSelf] {
        if (const auto group = weakSelf.lock())
            group->reportEndedOperations();
    });
}

void VLOperationGroup::reportEndedOperations()
{
    QList<KDOperationPtr> ended;
    bool batchEnded = false;
    {
        std::lock_guard lock(m_mutex);
        // With A and C ended and B running, one pass collects A and C and leaves B; the later
        // passes posted for A and C then find nothing new.
        for (auto it = m_activeOperations.begin(); it != m_activeOperations.end();) {
            if ((*it)->isFinished()) {
                ended.append(*it);
                it = m_activeOperations.erase(it);
            } else {
                ++it;
            }
        }
        batchEnded = m_activeOperations.isEmpty();
    }
    // The lock is released by now, so the delegate may call activeOperations().
    const auto delegate = m_delegate.lock();
    for (const KDOperationPtr& operation : ended) {
        if (delegate)
            delegate->operationGroupOperationDidFinish(*this, operation);
    }
    // Several passes can find the list empty, such as the one startWatching posts itself;
    // m_finished lets the first alone finish the batch.
    if (batchEnded && !m_finished)
        finishGroup();
}

void VLOperationGroup::finishGroup()
{
    // Set ahead of the callbacks, so that delegate and handler see isFinished() as true.
    m_finished = true;
    stopObserving();
    if (const auto delegate = m_delegate.lock())
        delegate->operationGroupDidFinish(*this);
    CompletionHandler handler;
    {
        std::lock_guard lock(m_mutex);
        // Swapping the handler out keeps it from running twice and frees its captures when this
        // method returns, even if the group lives on.
        handler.swap(m_completionHandler);
    }
    if (handler)
        handler(*this);
}

void VLOperationGroup::stopObserving()
{
    QList<int> tokens;
    {
        std::lock_guard lock(m_mutex);
        // Leaves the member empty, so the destructor's call after finishGroup removes nothing a
        // second time.
        tokens.swap(m_observerTokens);
    }
    for (qsizetype i = 0; i < tokens.size(); ++i)
        m_operations.at(i)->removeFinishObserver(tokens.at(i));
}
