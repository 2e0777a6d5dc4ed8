#include "VLGitQueue.h"

#include "Assert.h"
#include "VLHelpers.h"

namespace {

constexpr int MaxConcurrentOperationCount = 4;

} // namespace

VLGitQueue::VLGitQueue()
    : m_queue(VLHelpers::makeQueueNameWithName(QStringLiteral("Git.BackgroundQueue")), MaxConcurrentOperationCount)
{
}

VLGitQueue& VLGitQueue::sharedQueue()
{
    static VLGitQueue queue;
    return queue;
}

void VLGitQueue::enqueueOperation(const std::shared_ptr<VLOperation>& operation, CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (!operation)
        return;
    if (completionHandler) {
        // Weak, so that an operation never owns itself through its own completion block.
        std::weak_ptr<VLOperation> weakOperation = operation;
        operation->setCompletionBlock([weakOperation, completionHandler] {
            const auto strong = weakOperation.lock();
            completionHandler(strong ? strong->error() : ErrorPtr());
        });
    }
    operation->setDateEnqueued(QDateTime::currentDateTime());
    m_queue.addOperation(operation);
}

bool VLGitQueue::runOperation(const std::shared_ptr<VLOperation>& operation, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (!operation)
        return false;
    enqueueOperation(operation, nullptr);
    operation->waitUntilFinished();
    const ErrorPtr failure = operation->error();
    setError(error, failure);
    return failure == nullptr;
}
