#include "VLPullRequestsRepositoryCommands.h"

#include "Assert.h"
#include "VLAppErrors.h"
#include "VLCheckoutPullRequestDialogViewController.h"
#include "VLGitCheckoutPullRequestAction.h"
#include "VLGitRepository.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRepositoryUIController.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLUndoController.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLPullRequestsRepositoryCommands", source);
}

} // namespace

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
    if (pullRequest->isForkedRepository()) {
        auto action = std::make_shared<VLGitCheckoutPullRequestAction>(pullRequest, serviceAccount,
                                                                       targetRefName, repository());
        // The working copy moves, so no earlier step can be undone over it.
        if (auto* undo = controller().undoController())
            undo->removeAllUndoActions();
        const auto weakSelf = weakController();
        performAction(action, [weakSelf, action](const ErrorPtr&) {
            if (const auto self = lockCommands(weakSelf))
                self->controllerDidPerformCheckoutPullRequestAction(*action);
        });
        return;
    }
    const auto head = pullRequest->branch();
    if (const auto remoteBranch = head ? head->remoteBranchInRepository(*repository()) : nullptr) {
        VLRefsRepositoryCommands::forController(controller())
            .checkoutRemoteBranch(remoteBranch, targetRefName);
        return;
    }
    presentError(VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{QString::fromLatin1(ErrorFailureReasonKey), text("The branch \u201c%1\u201d of the pull request is "
                                                           "not among the remote branches here. Fetch the "
                                                           "remote and try again.")
                                                          .arg(head ? head->refName() : QString())}}));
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
