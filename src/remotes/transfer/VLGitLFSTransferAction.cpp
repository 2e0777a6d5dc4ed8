/*
 * Starts the LFS transfer on the main thread and comes back there through the main queue to end
 * the action. Errors pass through this class's own failure handler first, which decides whether
 * the base class gets to see them.
 */
#include "VLGitLFSTransferAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitErrors.h"
#include "VLGitRemoteTransferManager.h"

VLGitLFSTransferAction::VLGitLFSTransferAction(const std::shared_ptr<VLGitRepository>& repository,
                                               VLGitRemoteInfo remoteInfo,
                                               VLGitLFSTransferOperation::Kind kind)
    : VLGitAction(repository)
    , m_remoteInfo(std::move(remoteInfo))
    , m_kind(kind)
{
}

void VLGitLFSTransferAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // Held by the callbacks, so the action outlives main until the transfer has answered.
    const auto self = std::static_pointer_cast<VLGitLFSTransferAction>(shared_from_this());
    manager<VLGitRemoteTransferManager>().transferLFSObjects(m_remoteInfo, m_kind,
                                                             [self](const ErrorPtr& error) {
                                                                 MainQueue::async([self, error] {
                                                                     if (error)
                                                                         self->actionDidFailWithError(error);
                                                                     else
                                                                         self->actionDidFinish();
                                                                 });
                                                             });
}

void VLGitLFSTransferAction::actionDidFailWithError(const ErrorPtr& error)
{
    // The null test must precede the dereference. A conflict error under Kind::Pull becomes
    // nullptr below; the same error under Kind::Fetch is passed on unchanged.
    const bool isConflict = m_kind != VLGitLFSTransferOperation::Kind::Fetch && error &&
                            VLGitErrors::isGitMergeConflictError(*error);
    // The base class is called in either case, so a conflict still ends the action, through the
    // failure path and not through actionDidFinish.
    VLGitAction::actionDidFailWithError(isConflict ? nullptr : error);
}
