/*
 * Sends every bookmark operation of the process through one shared queue of width 1, so that their
 * edits never overlap. Callers either pass a handler and go on, or block until the operation has
 * ended.
 */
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
    VLOperation::enqueueOperationOnQueue(m_queue, operation, std::move(completionHandler));
}

bool VLBookmarkQueue::runOperation(const std::shared_ptr<VLOperation>& operation, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (!operation)
        return false;
    // Waiting here would hold the only worker that could start the new operation, so neither would
    // ever end. enqueueOperation does not wait and needs no such test.
    if (VLBookmarkOperation::isRunningOnBookmarkQueue()) {
        setError(error,
                 VLAppErrors::appErrorWithCode(
                     VLApplicationErrorCode::VLApplicationGenericError,
                     {{ErrorFailureReasonKey,
                       QStringLiteral("A bookmark operation cannot wait for another bookmark operation.")}}));
        return false;
    }
    return VLOperation::runOperationOnQueue(m_queue, operation, error);
}
