#include "VLRefsRepositoryCommands.h"

#include "Assert.h"
#include "VLCheckoutRevisionViewController.h"
#include "VLCommitsLeftBehindAlert.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutAction.h"
#include "VLGitErrors.h"
#include "VLGitPendingAutoStashes.h"
#include "VLGitPendingSnapshot.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLUndoController.h"
#include "VLUndoLock.h"
#include "VLWorkingTreeRepositoryCommands.h"
#include "ZODivMergeManager.h"

#include <QCoreApplication>

void VLRefsRepositoryCommands::checkoutRevision(const QString& revision)
{
    checkoutRevisionKeepingCommitsLeftBehind(revision);
}

void VLRefsRepositoryCommands::checkoutRevisionKeepingCommitsLeftBehind(const QString& revision)
{
    // Refused before asking about the commits a detached HEAD would leave: during a rebase's stop the
    // question came first, then the refusal.
    VLGitCheckoutAction check(repository());
    check.setRevision(revision);
    if (ErrorPtr refusal; !check.validate(&refusal)) {
        presentError(refusal);
        return;
    }
    const auto target = repository()->branchForRefName(revision);
    askBeforeLeavingCommitsBehind(
        revision, target ? target->refName() : revision,
        [revision](VLRefsRepositoryCommands& self) { self.performCheckoutActionWithRevision(revision); });
}

void VLRefsRepositoryCommands::askBeforeLeavingCommitsBehind(
    const QString& revision, const QString& shownName,
    std::function<void(VLRefsRepositoryCommands&)> checkout)
{
    VL_ASSERT_MAIN_THREAD();
    // Only a detached HEAD can hold commits that no branch does.
    const auto head = repository()->headBranch();
    if (!head || !head->isDetached() || head->isOrphaned() || !repositoryWindow()) {
        checkout(*this);
        return;
    }
    const auto weakSelf = weakController();
    VLCommitsLeftBehindAlert::askBeforeLeaving(
        repositoryWindow(), repository(), revision,
        {QCoreApplication::translate("VLGitRepositoryController", "Checking out \u201c%1\u201d")
             .arg(shownName),
         QCoreApplication::translate("VLGitRepositoryController", "Check Out")},
        std::make_shared<VLUndoLock>(repository()),
        [weakSelf, checkout](const QString&) {
            if (const auto self = lockCommands(weakSelf))
                checkout(*self);
        },
        [weakSelf](const ErrorPtr& error) {
            if (const auto self = lockCommands(weakSelf))
                self->presentError(error);
        });
}

void VLRefsRepositoryCommands::showCheckoutRevisionDialogueWithRevision(const QString& revision)
{
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLCheckoutRevisionViewController>(repository());
            dialogue->setSelectedRevision(revision);
            return dialogue;
        },
        [](VLRefsRepositoryCommands& self, VLCheckoutRevisionViewController& dialogue) {
            self.checkoutRevisionKeepingCommitsLeftBehind(dialogue.selectedRevision());
        });
}

void VLRefsRepositoryCommands::performCheckoutActionWithRevision(const QString& revision)
{
    performCheckoutActionWithRevision(revision, std::nullopt);
}

void VLRefsRepositoryCommands::performCheckoutActionWithRevision(
    const QString& revision, const std::optional<VLGitAutoStashAnswer>& autoStashAnswer)
{
    auto action = std::make_shared<VLGitCheckoutAction>(repository());
    action->setRevision(revision);
    action->setAutoStashAnswer(autoStashAnswer);
    const auto head = repository()->headBranch();
    const QString previousRevision = head ? head->revision() : QString();
    // Filled in once the checkout ran: the stash answer, which undo and redo give again, the stash
    // it left unapplied, and the local changes it left, which the undo must find as they were.
    const auto outcome = std::make_shared<CheckoutOutcome>();
    outcome->localChanges = std::make_shared<VLGitPendingSnapshot>();
    // An unborn HEAD has nothing to go back to.
    if (!previousRevision.isEmpty() && !(head->isOrphaned() && head->isDetached())) {
        action->setUndoAction(
            registerUndo([revision, previousRevision, outcome](VLRefsRepositoryCommands& commands) {
                commands.undoCheckoutRevision(revision, previousRevision, outcome);
            }));
        setUndoActionName(QStringLiteral("Checkout Revision"));
    }
    const auto weakSelf = weakController();
    controller().performAction(
        action,
        [weakSelf, action, outcome](const ErrorPtr& error) {
            const auto self = lockCommands(weakSelf);
            if (!self)
                return;
            // A redo git refused before HEAD moved stays, and no undo stands for it. A checkout that
            // moved HEAD and only failed to put the local changes back cleanly keeps its step: its
            // undo waits for the conflicts to be resolved.
            const auto& undoAction = action->undoAction();
            VLUndoController* undo = self->controller().undoController();
            const bool movedHEAD = action->hasPerformedMainAction();
            if (!movedHEAD &&
                !(error && undoAction && undoAction->isRedoing() && undo && undo->refuseLastUndoAction()))
                self->invalidateUndoActionOfFailedAction(*action);
            if (movedHEAD)
                outcome->autoStashAnswer = action->autoStashAnswer();
            if (error) {
                // The local changes were put back with conflicts, or not at all: what the user makes
                // of them is the undo's to carry back, not a later edit to refuse over.
                outcome->localChanges->settle(std::nullopt, error);
                self->presentError(error);
                return;
            }
            if (const auto& stash = action->autoStashController().stashInfo();
                stash && !action->appliesAutoStash())
                outcome->unappliedStashCommitHash = stash->commitHash;
        },
        [weakSelf, action, outcome](const ErrorPtr&) {
            const auto self = lockCommands(weakSelf);
            if (!self || !action->hasPerformedMainAction())
                return;
            if (const auto head = self->repository()->headBranch())
                outcome->headRevision = head->revision();
            if (!action->error())
                VLWorkingTreeRepositoryCommands::forController(self->controller())
                    .recordLocalChanges(outcome->localChanges);
        });
}

bool VLRefsRepositoryCommands::refusesStepWhereHEADMovedFrom(const QString& revision, const QString& leftBy)
{
    return controller().refusesUndoStepOverMovedHEAD(
        revision, VLGitRepositoryController::HEADPosition::OnRevision, leftBy);
}

void VLRefsRepositoryCommands::undoCheckoutRevision(const QString& revision, const QString& previousRevision,
                                                    const std::shared_ptr<CheckoutOutcome>& outcome)
{
    // HEAD moved in a terminal since: checking out back from there is not this undo.
    if (!outcome->headRevision.isEmpty() &&
        refusesStepWhereHEADMovedFrom(
            outcome->headRevision, QCoreApplication::translate("VLGitRepositoryController", "the checkout")))
        return;
    // Local changes put back with conflicts are the user's work: checking out back would neither
    // stash nor keep them. The step waits, as it is, until they are resolved.
    QStringList conflicted;
    for (const VLGitWorkingTreeEntry& entry : repository()->workingTree().allUnmergedWorkingTreeEntries())
        conflicted.append(QString::fromUtf8(entry.filePath()));
    if (!conflicted.isEmpty()) {
        if (VLUndoController* undo = controller().undoController())
            undo->refuseRunningUndoAction();
        presentError(
            VLGitErrors::appGitErrorWithZODivError(ZODivMergeManager::conflictsInTheWayError(conflicted)));
        return;
    }
    // Where the undo left HEAD, once the branches reloaded after it; the redo acts only from there.
    const auto undoneHeadRevision = std::make_shared<QString>();
    const auto redo =
        registerUndo([revision, outcome, undoneHeadRevision](VLRefsRepositoryCommands& commands) {
            if (!undoneHeadRevision->isEmpty() &&
                commands.refusesStepWhereHEADMovedFrom(
                    *undoneHeadRevision,
                    QCoreApplication::translate("VLGitRepositoryController", "the undo of the checkout")))
                return;
            commands.performCheckoutActionWithRevision(revision, outcome->autoStashAnswer);
        });
    // Checking out back stashes the local changes as the checkout did: an edit made since would go
    // with them, so the undo is refused while there is one.
    VLWorkingTreeRepositoryCommands::forController(controller())
        .checkLocalChangesSinceCommand(
            outcome->localChanges, [revision, previousRevision, outcome, redo, undoneHeadRevision](
                                       VLGitRepositoryController& controller, const ErrorPtr& refusal) {
                VLRefsRepositoryCommands& self = forController(controller);
                if (refusal) {
                    // Back where it was, with the steps redo would take beyond it; registered again
                    // only once the stacks changed since, which drops those.
                    VLUndoController* undo = controller.undoController();
                    if (!undo || !undo->refuseLastUndoAction()) {
                        self.invalidateUndoAction(redo);
                        self.registerUndo(
                            [revision, previousRevision, outcome](VLRefsRepositoryCommands& commands) {
                                commands.undoCheckoutRevision(revision, previousRevision, outcome);
                            });
                        self.setUndoActionName(QStringLiteral("Checkout Revision"));
                    }
                    self.presentError(refusal);
                    return;
                }
                auto action = std::make_shared<VLGitCheckoutAction>(self.repository());
                action->setRevision(previousRevision);
                // Stashed or not as at the checkout, but whatever the undo stashes goes back into
                // the files: it ends where the checkout began.
                std::optional<VLGitAutoStashAnswer> answer = outcome->autoStashAnswer;
                if (answer)
                    answer->reappliesChanges = true;
                action->setAutoStashAnswer(answer);
                // The changes the checkout stashed and kept there come back with the checkout back.
                const QString stash = outcome->unappliedStashCommitHash;
                const auto weakSelf = self.weakController();
                const auto perform = [weakSelf, action, stash, undoneHeadRevision] {
                    const auto commands = lockCommands(weakSelf);
                    if (!commands)
                        return;
                    // The user asked for this checkout as much as for the first: its failure is shown.
                    commands->controller().performAction(
                        action,
                        [weakSelf, action, stash](const ErrorPtr& error) {
                            const auto again = lockCommands(weakSelf);
                            if (!again || !error)
                                return;
                            if (!stash.isEmpty())
                                VLGitPendingAutoStashes::removeCommitHash(*again->repository(), stash);
                            // Refused before HEAD moved (the revision gone, say): the step stays
                            // for when the way is clear, with no redo of a checkout never made.
                            if (!action->hasPerformedMainAction())
                                again->controller().presentUndoStepRefusedByGit(
                                    error, QStringLiteral("Checkout Revision"));
                            else
                                again->presentError(error);
                        },
                        [weakSelf, action, undoneHeadRevision](const ErrorPtr&) {
                            const auto again = lockCommands(weakSelf);
                            if (!again || action->error())
                                return;
                            if (const auto head = again->repository()->headBranch())
                                *undoneHeadRevision = head->revision();
                        });
                };
                if (stash.isEmpty()) {
                    perform();
                    return;
                }
                // Recording the stash ends on a later pass of the main loop: until the checkout takes
                // the lock over, nothing may be undone or redone (a redo would check out beside it).
                const auto undoLock = std::make_shared<VLUndoLock>(self.repository());
                VLGitPendingAutoStashes::addCommitHash(*self.repository(), stash, [undoLock, perform] {
                    undoLock->release();
                    perform();
                });
            });
}
