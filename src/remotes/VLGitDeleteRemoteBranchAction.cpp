/*
 * Hands the branch snapshot to the remote manager and, on success, finishes through the base class
 * with a branch reload requested as well.
 */
#include "VLGitDeleteRemoteBranchAction.h"

#include "Assert.h"
#include "VLGitRemoteManager.h"

VLGitDeleteRemoteBranchAction::VLGitDeleteRemoteBranchAction(
    const std::shared_ptr<VLGitRepository>& repository, VLGitRemoteBranchInfo remoteBranchInfo)
    : VLGitRemoteAction(repository)
    , m_remoteBranchInfo(std::move(remoteBranchInfo))
{
}

void VLGitDeleteRemoteBranchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    remoteManager().deleteRemoteBranch(m_remoteBranchInfo, continuation([this] { actionDidFinish(); }));
}

void VLGitDeleteRemoteBranchAction::actionDidFinish()
{
    // Set before the base call, which ends the action.
    setNeedsReloadBranches(true);
    VLGitRemoteAction::actionDidFinish();
}
