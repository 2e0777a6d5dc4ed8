/*
 * Creates a local branch from a remote one and checks it out if asked. The sheet's submit handler
 * passes names on to performTrackRemoteBranch, which picks the creation option, runs the action
 * and starts the checkout from its completion.
 */
#include "VLRefsRepositoryCommands.h"

#include "VLGitBranchManager.h"
#include "VLGitCreateBranchAction.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLTrackRemoteBranchViewController.h"

void VLRefsRepositoryCommands::trackRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch)
{
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLTrackRemoteBranchViewController>(repository());
            dialogue->setSelectedRemoteBranch(remoteBranch);
            return dialogue;
        },
        [](VLRefsRepositoryCommands& self, VLTrackRemoteBranchViewController& dialogue) {
            // Without a selected remote branch, submitting does nothing.
            if (const auto selected = dialogue.selectedRemoteBranch())
                self.performTrackRemoteBranch(selected->refName(), dialogue.refName(),
                                              dialogue.checksOutBranch());
        });
}

void VLRefsRepositoryCommands::performTrackRemoteBranch(const QString& remoteBranchRefName,
                                                        const QString& refName, bool checksOutBranch)
{
    // git tracks only a ref that a remote fetches into, which a git-svn ref is not: a branch
    // started there is bound to its Subversion folder by its history instead.
    const auto remoteBranch = repository()->remoteBranchForRefName(remoteBranchRefName);
    // A name that finds no remote branch counts as not Subversion, so the tracking option is still
    // passed.
    const bool isOfSubversion = remoteBranch && remoteBranch->isOfSVNRemote();
    auto action = std::make_shared<VLGitCreateBranchAction>(
        repository(), refName, remoteBranchRefName,
        isOfSubversion ? 0u : VLGitBranchManager::CreateBranchOptionTrack);
    const auto weakSelf = weakController();
    performAction(action, [weakSelf, refName, checksOutBranch](const ErrorPtr& error) {
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        // The checkout waits for the completion because the branch must exist first. After an
        // error the failure is presented and HEAD is left alone.
        if (error)
            self->presentError(error);
        else if (checksOutBranch)
            self->checkoutRevision(refName);
    });
}
