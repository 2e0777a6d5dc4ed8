/*
 * Checks out a remote branch under a local name. The order is fixed: validate, ask if an existing
 * local branch would change what it tracks, ask about commits a detached HEAD would leave, and
 * only then run the action and show the branch. Each question takes the rest of the work as a
 * callback, so nothing has been written if the user declines.
 */
#include "VLRefsRepositoryCommands.h"

#include "VLAppErrors.h"
#include "VLConfirmationAlert.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutActionValidator.h"
#include "VLGitCheckoutRemoteBranchAction.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLRepositoryUIController.h"
#include "VLUndoController.h"

#include <QCoreApplication>

namespace {

// The strings are looked up under the context "VLGitRepositoryController", not under this class.
// Their translations are found only while that name matches the one in the translation files.
QString text(const char* source)
{
    return QCoreApplication::translate("VLGitRepositoryController", source);
}

} // namespace

void VLRefsRepositoryCommands::checkoutRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch)
{
    // Without a chosen name, the local branch is called what the remote branch gives as its local
    // name.
    checkoutRemoteBranch(remoteBranch, remoteBranch->localRefName());
}

void VLRefsRepositoryCommands::checkoutRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch,
                                                    const QString& refName)
{
    // Before the new branch or its upstream is written, which the checkout's refusal would leave.
    if (ErrorPtr refusal; !VLGitCheckoutActionValidator(repository()).validateBefore(&refusal)) {
        presentError(VLAppErrors::titledValidationError(
            refusal, QStringLiteral("Can't Check Out “%1”").arg(remoteBranch->refName())));
        // Returning here also spares the user both questions about a checkout that cannot go
        // ahead.
        return;
    }
    // Null when no local branch has this name yet. Then there is no tracking to replace, and the
    // first question is skipped.
    const auto branch = repository()->branchForRefName(refName);
    QWidget* window = repositoryWindow();
    const auto tracked = branch ? branch->allTrackedRefs() : QList<std::shared_ptr<VLGitRef>>();
    // Full names are compared because a local branch and a remote one can share a short name.
    const bool tracksRemoteBranch = std::any_of(tracked.cbegin(), tracked.cend(), [&](const auto& ref) {
        return ref->fullRefName() == remoteBranch->fullRefName();
    });
    // Leaving a detached HEAD asks first, as any checkout does.
    const auto checkout = [remoteBranch, refName](VLRefsRepositoryCommands& self) {
        // The full name identifies the target without ambiguity; the short one is what the user
        // gets to read.
        self.askBeforeLeavingCommitsBehind(remoteBranch->fullRefName(), remoteBranch->refName(),
                                           [remoteBranch, refName](VLRefsRepositoryCommands& commands) {
                                               commands.performCheckoutRemoteBranch(remoteBranch, refName);
                                           });
    };
    // If the local branch already tracks origin/topic and origin/topic is requested, the checkout
    // goes straight on; if it tracks upstream/topic, the question comes first. Without a window
    // there is nowhere to ask, so it goes on too.
    if (!branch || !window || tracksRemoteBranch) {
        checkout(*this);
        return;
    }
    QString message;
    QString informative;
    if (tracked.isEmpty()) {
        message = text("Check Out Branch and Set Up Tracking");
        informative =
            text("This will checkout the branch \u201c%1\u201d and set its tracked branch to \u201c%2\u201d.")
                .arg(branch->refName(), remoteBranch->refName());
    } else {
        message = text("Check Out Branch and Update Tracking");
        // The three names are passed in one arg() call, which replaces all markers in a single
        // pass, so a "%1" inside a branch name is not taken for a marker.
        informative = text("This will checkout the branch \u201c%1\u201d and change its tracked branch from "
                           "\u201c%2\u201d to \u201c%3\u201d.")
                          .arg(branch->refName(), tracked.first()->refName(), remoteBranch->refName());
    }
    const auto weakSelf = weakController();
    VLConfirmationAlert::present(window, message, informative, text("Continue"),
                                 [weakSelf, checkout](bool confirmed) {
                                     const auto self = lockCommands(weakSelf);
                                     // The answer may come after the controller has gone, so it
                                     // has to be locked again before going on.
                                     if (self && confirmed)
                                         checkout(*self);
                                 });
}

// The last step, reached once the questions are settled. The undo steps are dropped before the
// action starts, whatever its outcome.
void VLRefsRepositoryCommands::performCheckoutRemoteBranch(
    const std::shared_ptr<VLGitRemoteBranch>& remoteBranch, const QString& localRefName)
{
    // No undo step, as before; the branch checked out is shown in the sidebar, as a pull request's
    // checkout shows its own.
    if (auto* undo = controller().undoController())
        undo->removeAllUndoActions();
    const auto weakSelf = weakController();
    performAction(std::make_shared<VLGitCheckoutRemoteBranchAction>(remoteBranch, localRefName),
                  [weakSelf, repository = repository(), localRefName](const ErrorPtr& error) {
                      const auto self = lockCommands(weakSelf);
                      if (!self)
                          return;
                      // After an error the sidebar stays where it is, since the local branch may
                      // not exist.
                      if (error) {
                          self->presentError(error);
                          return;
                      }
                      VLRepositoryUIController::sharedControllerForRepository(repository)
                          ->showBranchWithRefName(localRefName);
                  });
}
