/*
 * Takes a pull request from the name sheet to a checked-out local branch. The submitted name goes
 * through a fixed order of cases: an existing local branch, a remote branch already fetched, a
 * fetch followed by a second pass, and last the pull request's own ref. The second pass is the
 * same method called with remoteFetched set, which keeps it from fetching again. Fetch and
 * checkout finish later, so their callbacks hold the controller weakly and do nothing once it is
 * gone.
 */
#include "VLPullRequestsRepositoryCommands.h"

#include "Assert.h"
#include "VLCheckoutPullRequestDialogViewController.h"
#include "VLGitCheckoutPullRequestAction.h"
#include "VLGitFetchAction.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRepositoryUIController.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestForkSource.h"
#include "VLServiceRepository.h"
#include "VLTransferRepositoryCommands.h"
#include "VLUndoController.h"

// A branch "topic" of the same repository is proposed as "topic"; from a fork owned by bob it
// becomes "pullrequests/bob/topic", which keeps it apart from a local "topic".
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
    // The first function captures by reference and so has to run before this method returns. The
    // second runs on submission and therefore holds its own copies of both pointers.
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
    const std::shared_ptr<VLServiceAccount>& serviceAccount, const QString& targetRefName, bool remoteFetched)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(pullRequest, "pullRequest");
    VL_PARAMETER_ASSERT(serviceAccount, "serviceAccount");
    VL_PARAMETER_ASSERT(!targetRefName.isEmpty(), "targetRefName");
    // Comes first, so a name that is already taken leads to that branch as it stands, without a
    // fetch and whatever its commit is. The dialogue has shown its warning by then.
    if (repository()->branchForRefName(targetRefName)) {
        VLRefsRepositoryCommands::forController(controller()).checkoutRevision(targetRefName);
        return;
    }
    const auto head = pullRequest->branch();
    // Looked up for unforked pull requests only, since a fork's head branch lives in another
    // repository.
    const auto remoteBranch =
        head && !pullRequest->isForkedRepository() ? head->remoteBranchInRepository(*repository()) : nullptr;
    if (remoteBranch) {
        VLRefsRepositoryCommands::forController(controller())
            .checkoutRemoteBranch(remoteBranch, targetRefName);
        return;
    }
    // A head branch not fetched yet may still be on the server: fetched from the remote, it is
    // checked out tracking its remote branch. Only one gone from there comes from the pull request's ref.
    if (!pullRequest->isForkedRepository() && !remoteFetched) {
        // Without a head branch or a remote linked to its repository there is nothing to fetch
        // from, and control falls through to the pull request's ref.
        if (const auto remote = head ? linkedRemote(*head) : nullptr) {
            fetchThenCheckoutPullRequest(remote, pullRequest, serviceAccount, targetRefName);
            return;
        }
    }
    // Reached when the branch is on no linked remote, or was still missing after the fetch. With
    // no ref to fall back on, the user is told why and no action starts.
    if (!pullRequest->isForkedRepository() &&
        VLServicePullRequestForkSource::pullRequestHeadRefName(*pullRequest).isEmpty()) {
        presentError(VLServicePullRequestForkSource::errorWithReason(
            VLServicePullRequestForkSource::headBranchGoneReason(*pullRequest)));
        return;
    }
    auto action = std::make_shared<VLGitCheckoutPullRequestAction>(pullRequest, serviceAccount, targetRefName,
                                                                   repository());
    const auto weakSelf = weakController();
    // The callback holds the action as well, because it asks it afterwards how far it came and
    // whether it failed.
    performAction(action, [weakSelf, action](const ErrorPtr&) {
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        // Once the checkout ran the working copy has moved, so no earlier step can be undone over
        // it; one its own checks refused changed nothing and leaves them.
        if (action->hasStartedCheckout())
            if (auto* undo = self->controller().undoController())
                undo->removeAllUndoActions();
        // Called after success and failure alike; the method tells them apart by the action's
        // error.
        self->controllerDidPerformCheckoutPullRequestAction(*action);
    });
}

std::shared_ptr<VLGitRemote>
VLPullRequestsRepositoryCommands::linkedRemote(const VLServicePullRequestBranch& head) const
{
    const auto serviceRepository = head.repository();
    if (!serviceRepository)
        return nullptr;
    // Several remotes may point to the same service repository; the first by relevance wins.
    // Records are compared by object ID and not by pointer.
    for (const auto& remote : repository()->allRemotesSortedByRelevance())
        if (const auto linked = remote->serviceRepository();
            linked && linked->objectID() == serviceRepository->objectID())
            return remote;
    return nullptr;
}

void VLPullRequestsRepositoryCommands::fetchThenCheckoutPullRequest(
    const std::shared_ptr<VLGitRemote>& remote, const std::shared_ptr<VLServicePullRequest>& pullRequest,
    const std::shared_ptr<VLServiceAccount>& serviceAccount, const QString& targetRefName)
{
    auto action =
        std::make_shared<VLGitFetchAction>(repository(), VLGitRemoteInfo::remoteInfoWithRemote(*remote),
                                           VLTransferRepositoryCommands::userDefaultFetchOptions());
    const auto weakSelf = weakController();
    // A failed fetch reloads nothing; after one that succeeded, the remote branches it brought are
    // read once they are reloaded.
    controller().performAction(
        action,
        [weakSelf, action](const ErrorPtr&) {
            // Reads the error from the action, as the second callback does, so exactly one of the
            // two acts: this one on failure, the other on success.
            if (const auto self = lockCommands(weakSelf); self && action->error())
                self->presentError(action->error());
        },
        [weakSelf, action, pullRequest, serviceAccount, targetRefName](const ErrorPtr&) {
            // Starts the whole decision over, so a local branch made in the meantime is noticed
            // too. If the fetch brought "topic", it is now found as a remote branch; if not,
            // passing true leads on to the pull request's ref.
            if (const auto self = lockCommands(weakSelf); self && !action->error())
                self->performCheckoutPullRequest(pullRequest, serviceAccount, targetRefName, true);
        });
}

void VLPullRequestsRepositoryCommands::controllerDidPerformCheckoutPullRequestAction(
    const VLGitCheckoutPullRequestAction& action)
{
    VL_ASSERT_MAIN_THREAD();
    // Returns early so that the window does not jump to a branch that a failed checkout may not
    // have made.
    if (action.error()) {
        presentError(action.error());
        return;
    }
    VLRepositoryUIController::sharedControllerForRepository(repository())
        ->showBranchWithRefName(action.targetRefName());
}
