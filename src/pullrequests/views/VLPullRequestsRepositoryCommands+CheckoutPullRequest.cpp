#include "VLPullRequestsRepositoryCommands.h"

#include "Assert.h"
#include "VLCheckoutPullRequestDialogViewController.h"
#include "VLGitCheckoutPullRequestAction.h"
#include "VLGitRepository.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRepositoryUIController.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestForkSource.h"
#include "VLUndoController.h"

QString VLPullRequestsRepositoryCommands::proposedCheckoutRefName(const VLServicePullRequest& pullRequest)
{
    const auto head = pullRequest.branch();
    const QString headRefName = head ? head->refName() : QString();
    if (!pullRequest.isForkedRepository())
        return headRefName;
    const auto owner = head ? head->user() : nullptr;
    return QStringLiteral("pullrequests/%1/%2").arg(owner ? owner->username() : QString(), headRefName);
}

void VLPullRequestsRepositoryCommands::checkoutPullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest,
    const std::shared_ptr<VLServiceAccount>& serviceAccount)
{
    VL_PARAMETER_ASSERT(pullRequest, "pullRequest");
    VL_PARAMETER_ASSERT(serviceAccount, "serviceAccount");
    showSheet(
        [&] {
            auto dialogue =
                std::make_unique<VLCheckoutPullRequestDialogViewController>(pullRequest, repository());
            dialogue->setRefName(proposedCheckoutRefName(*pullRequest));
            return dialogue;
        },
        [pullRequest, serviceAccount](VLPullRequestsRepositoryCommands& self,
                                      VLCheckoutPullRequestDialogViewController& dialogue) {
            self.performCheckoutPullRequest(pullRequest, serviceAccount,
                                            dialogue.refName().value_or(QString()));
        });
}

void VLPullRequestsRepositoryCommands::performCheckoutPullRequest(
    const std::shared_ptr<VLServicePullRequest>& pullRequest,
    const std::shared_ptr<VLServiceAccount>& serviceAccount, const QString& targetRefName)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(pullRequest, "pullRequest");
    VL_PARAMETER_ASSERT(serviceAccount, "serviceAccount");
    VL_PARAMETER_ASSERT(!targetRefName.isEmpty(), "targetRefName");
    if (repository()->branchForRefName(targetRefName)) {
        VLRefsRepositoryCommands::forController(controller()).checkoutRevision(targetRefName);
        return;
    }
    const auto head = pullRequest->branch();
    const auto remoteBranch =
        head && !pullRequest->isForkedRepository() ? head->remoteBranchInRepository(*repository()) : nullptr;
    if (remoteBranch) {
        VLRefsRepositoryCommands::forController(controller())
            .checkoutRemoteBranch(remoteBranch, targetRefName);
        return;
    }
    // A head branch gone from the server can still come from the service's ref of the pull request.
    if (!pullRequest->isForkedRepository() &&
        VLServicePullRequestForkSource::pullRequestHeadRefName(*pullRequest).isEmpty()) {
        presentError(VLServicePullRequestForkSource::errorWithReason(
            VLServicePullRequestForkSource::headBranchGoneReason(*pullRequest)));
        return;
    }
    auto action = std::make_shared<VLGitCheckoutPullRequestAction>(pullRequest, serviceAccount, targetRefName,
                                                                   repository());
    // The working copy moves, so no earlier step can be undone over it.
    if (auto* undo = controller().undoController())
        undo->removeAllUndoActions();
    const auto weakSelf = weakController();
    performAction(action, [weakSelf, action](const ErrorPtr&) {
        if (const auto self = lockCommands(weakSelf))
            self->controllerDidPerformCheckoutPullRequestAction(*action);
    });
}

void VLPullRequestsRepositoryCommands::controllerDidPerformCheckoutPullRequestAction(
    const VLGitCheckoutPullRequestAction& action)
{
    VL_ASSERT_MAIN_THREAD();
    if (action.error()) {
        presentError(action.error());
        return;
    }
    VLRepositoryUIController::sharedControllerForRepository(repository())
        ->showBranchWithRefName(action.targetRefName());
}
