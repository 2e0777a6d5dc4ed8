#include "VLServiceQueue.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLServiceActivityManager.h"
#include "VLServiceOperation.h"

// The queue's side of every operation's reports: snapshots are taken on the reporting thread and
// applied on the main one.
class VLServiceQueueDelegate : public VLOperationDelegate {
public:
    explicit VLServiceQueueDelegate(VLServiceQueue& queue)
        : m_queue(queue)
    {
    }

    void operationDidStart(VLOperation& operation) override
    {
        postActivityInfo(static_cast<VLServiceOperation&>(operation), false);
    }
    void operationDidUpdateProgress(VLOperation& operation, const VLProgress& progress) override
    {
        MainQueue::async([progress, identifier = operation.identifier()] {
            VLServiceActivityManager::sharedManager().updateProgress(progress, identifier);
        });
    }
    void operationDidFinish(VLOperation& operation) override
    {
        const auto& serviceOperation = static_cast<VLServiceOperation&>(operation);
        postActivityInfo(serviceOperation, true);
        m_queue.operationDidFinish(serviceOperation);
    }

    static void postActivityInfo(const VLServiceOperation& operation, bool finished)
    {
        MainQueue::async(
            [info = VLServiceActivityInfo::serviceActivityInfoWithServiceOperation(operation), finished] {
                auto& manager = VLServiceActivityManager::sharedManager();
                if (finished)
                    manager.finishServiceActivityWithServiceActivityInfo(info);
                else
                    manager.createOrUpdateServiceActivityWithServiceActivityInfo(info);
            });
    }

private:
    VLServiceQueue& m_queue;
};

VLServiceQueue::VLServiceQueue()
    : m_queue(QStringLiteral("Services.BackgroundQueue"), MaxConcurrentOperationCount)
    , m_delegate(std::make_shared<VLServiceQueueDelegate>(*this))
{
}

VLServiceQueue& VLServiceQueue::sharedQueue()
{
    static VLServiceQueue queue;
    return queue;
}

void VLServiceQueue::enqueueOperation(const std::shared_ptr<VLServiceOperation>& operation,
                                      CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (!operation)
        return;
    // The record exists, without a start date, from the moment the operation is accepted.
    VLServiceQueueDelegate::postActivityInfo(*operation, false);
    operation->setDelegate(m_delegate);
    {
        std::lock_guard lock(m_registryMutex);
        m_operationManager.addOperation(operation);
    }
    VLOperation::enqueueOperationOnQueue(m_queue, operation, std::move(completionHandler));
}

bool VLServiceQueue::runOperation(const std::shared_ptr<VLServiceOperation>& operation, ErrorPtr* error)
{
    enqueueOperation(operation, nullptr);
    operation->waitUntilFinished();
    if (const ErrorPtr failure = operation->outcomeError()) {
        setError(error, failure);
        return false;
    }
    return true;
}

std::shared_ptr<VLServiceOperation> VLServiceQueue::operationForIdentifier(const QString& identifier) const
{
    std::lock_guard lock(m_registryMutex);
    return m_operationManager.operationForIdentifier(identifier);
}

int VLServiceQueue::registeredOperationCount() const
{
    std::lock_guard lock(m_registryMutex);
    return int(m_operationManager.operations().size());
}

void VLServiceQueue::operationDidFinish(const VLServiceOperation& operation)
{
    std::lock_guard lock(m_registryMutex);
    m_operationManager.removeOperation(operation);
}
