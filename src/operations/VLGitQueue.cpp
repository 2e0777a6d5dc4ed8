#include "VLGitQueue.h"

#include "Assert.h"
#include "VLHelpers.h"

namespace {

constexpr int MaxConcurrentOperationCount = 4;

} // namespace

VLGitQueue::VLGitQueue()
    : m_queue(VLHelpers::makeQueueNameWithName(QStringLiteral("Git.BackgroundQueue")),
              MaxConcurrentOperationCount)
{
}

VLGitQueue& VLGitQueue::sharedQueue()
{
    static VLGitQueue queue;
    return queue;
}

void VLGitQueue::enqueueOperation(const std::shared_ptr<VLOperation>& operation,
                                  CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (!operation)
        return;
    if (completionHandler)
        operation->setCompletionHandler(std::move(completionHandler));
    operation->setDateEnqueued(QDateTime::currentDateTimeUtc());
    m_queue.addOperation(operation);
}

bool VLGitQueue::runOperation(const std::shared_ptr<VLOperation>& operation, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (!operation)
        return false;
    enqueueOperation(operation, nullptr);
    operation->waitUntilFinished();
    const ErrorPtr failure = operation->outcomeError();
    setError(error, failure);
    return failure == nullptr;
}
