/*
 * Gives operations that belong to no repository one process-wide queue of fixed width, and leaves
 * both the enqueued and the blocking run to VLOperation's static functions.
 */
#include "VLGitQueue.h"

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
    // Built on the first call; C++ runs this initialisation once even when several threads arrive
    // together.
    static VLGitQueue queue;
    return queue;
}

void VLGitQueue::enqueueOperation(const std::shared_ptr<VLOperation>& operation,
                                  CompletionHandler completionHandler)
{
    VLOperation::enqueueOperationOnQueue(m_queue, operation, std::move(completionHandler));
}

bool VLGitQueue::runOperation(const std::shared_ptr<VLOperation>& operation, ErrorPtr* error)
{
    return VLOperation::runOperationOnQueue(m_queue, operation, error);
}
