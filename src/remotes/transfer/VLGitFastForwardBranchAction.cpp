/*
 * Ties the fetch to the action's life: main starts it with a refspec built from the two branches,
 * and its answer returns through the main queue to end the action with an error or as finished.
 */
#include "VLGitFastForwardBranchAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitRemoteTransferManager.h"

VLGitFastForwardBranchAction::VLGitFastForwardBranchAction(const std::shared_ptr<VLGitRepository>& repository,
                                                           VLGitBranchInfo branchInfo,
                                                           VLGitRemoteBranchInfo remoteBranchInfo)
    : VLGitAction(repository)
    , m_branchInfo(std::move(branchInfo))
    , m_remoteBranchInfo(std::move(remoteBranchInfo))
{
}

QString VLGitFastForwardBranchAction::refSpec() const
{
    // With `main` on the remote and `trunk` here, this gives refs/heads/main:refs/heads/trunk.
    return m_remoteBranchInfo.localFullRefName() + u':' + m_branchInfo.fullRefName;
}

void VLGitFastForwardBranchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // The callbacks hold this pointer, so the action stays alive until the fetch has answered.
    const auto self = std::static_pointer_cast<VLGitFastForwardBranchAction>(shared_from_this());
    manager<VLGitRemoteTransferManager>().fetchRemote(
        m_remoteBranchInfo.remoteInfo, refSpec(), 0,
        [self](const std::optional<VLGitFetchResult>&, const ErrorPtr& error) {
            MainQueue::async([self, error] {
                if (error)
                    self->actionDidFailWithError(error);
                else
                    self->actionDidFinish();
            });
        });
}

void VLGitFastForwardBranchAction::actionDidFinish()
{
    // git moves the remote-tracking branch too.
    setNeedsReloadBranches(true);
    // Both flags are set before the base class ends the action; a failed fetch does not come
    // through here.
    setNeedsReloadRemotes(true);
    VLGitAction::actionDidFinish();
}
