#include "VLRefsRepositoryCommands.h"

#include "VLGitBranchManager.h"
#include "VLGitCreateBranchAction.h"
#include "VLGitRemoteBranch.h"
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
            if (const auto selected = dialogue.selectedRemoteBranch())
                self.performTrackRemoteBranch(selected->refName(), dialogue.refName(),
                                              dialogue.checksOutBranch());
        });
}

void VLRefsRepositoryCommands::performTrackRemoteBranch(const QString& remoteBranchRefName,
                                                        const QString& refName, bool checksOutBranch)
{
    auto action = std::make_shared<VLGitCreateBranchAction>(repository(), refName, remoteBranchRefName,
                                                            VLGitBranchManager::CreateBranchOptionTrack);
    const auto weakSelf = weakController();
    performAction(action, [weakSelf, refName, checksOutBranch](const ErrorPtr& error) {
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        if (error)
            self->presentError(error);
        else if (checksOutBranch)
            self->checkoutRevision(refName);
    });
}
