/*
 * Asks the remote manager to rename one branch on its remote, and finishes through an override of
 * actionDidFinish that adds a reload of the branches to what the base action does.
 */
#include "VLGitRenameRemoteBranchAction.h"

#include "Assert.h"
#include "VLGitRemoteManager.h"

VLGitRenameRemoteBranchAction::VLGitRenameRemoteBranchAction(
    const std::shared_ptr<VLGitRepository>& repository, VLGitRemoteBranchInfo remoteBranchInfo,
    QString theNewRefName)
    : VLGitRemoteAction(repository)
    , m_remoteBranchInfo(std::move(remoteBranchInfo))
    , m_theNewRefName(std::move(theNewRefName))
{
}

void VLGitRenameRemoteBranchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    remoteManager().renameRemoteBranch(m_remoteBranchInfo, m_theNewRefName,
                                       continuation([this] { actionDidFinish(); }));
}

void VLGitRenameRemoteBranchAction::actionDidFinish()
{
    // Has to be set before the base method finishes the action.
    setNeedsReloadBranches(true);
    VLGitRemoteAction::actionDidFinish();
}
