#include "VLBookmarkQueue.h"

#include "Assert.h"
#include "VLAppErrors.h"
#include "VLBookmarkOperation.h"
#include "VLHelpers.h"

VLBookmarkQueue::VLBookmarkQueue()
    : m_queue(VLHelpers::makeQueueNameWithName(QStringLiteral("Bookmarks.BackgroundQueue")), 1)
{
}

VLBookmarkQueue& VLBookmarkQueue::sharedQueue()
{
    static VLBookmarkQueue queue;
    return queue;
}

void VLBookmarkQueue::enqueueOperation(const std::shared_ptr<VLOperation>& operation,
                                       CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (!operation)
        return;
    if (completionHandler)
        operation->setCompletionHandler(std::move(completionHandler));
    operation->setDateEnqueued(QDateTime::currentDateTime());
    m_queue.addOperation(operation);
}

bool VLBookmarkQueue::runOperation(const std::shared_ptr<VLOperation>& operation, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (!operation)
        return false;
    if (VLBookmarkOperation::isRunningOnBookmarkQueue()) {
        setError(error,
                 VLAppErrors::appErrorWithCode(
                     VLApplicationErrorCode::VLApplicationGenericError,
                     {{ErrorFailureReasonKey,
                       QStringLiteral("A bookmark operation cannot wait for another bookmark operation.")}}));
        return false;
    }
    enqueueOperation(operation, nullptr);
    operation->waitUntilFinished();
    const ErrorPtr failure = operation->outcomeError();
    setError(error, failure);
    return failure == nullptr;
}
