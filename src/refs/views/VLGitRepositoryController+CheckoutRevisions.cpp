/*
 * Checks out a revision, given by the caller or picked in a sheet, and offers the way back. Both
 * entries end in performCheckoutActionWithRevision, which notes HEAD's revision and gives it to
 * the undo closure. Undo and redo then call each other: undoCheckoutRevision registers the forward
 * checkout before it performs its own.
 */
#include "VLGitRepositoryController.h"

#include "VLCheckoutRevisionViewController.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutAction.h"
#include "VLGitRepository.h"

void VLGitRepositoryController::checkoutRevision(const QString& revision)
{
    performCheckoutActionWithRevision(revision);
}

void VLGitRepositoryController::showCheckoutRevisionDialogueWithRevision(const QString& revision)
{
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLCheckoutRevisionViewController>(repository());
            dialogue->setSelectedRevision(revision);
            return dialogue;
        },
        [](VLGitRepositoryController& self, VLCheckoutRevisionViewController& dialogue) {
            self.performCheckoutActionWithRevision(dialogue.selectedRevision());
        });
}

void VLGitRepositoryController::performCheckoutActionWithRevision(const QString& revision)
{
    auto action = std::make_shared<VLGitCheckoutAction>(repository());
    action->setRevision(revision);
    // Read before the action runs, because afterwards HEAD names the new revision. With HEAD at A
    // and a checkout of B, the undo closure holds B and A: A to return to, B for the redo.
    const auto head = repository()->headBranch();
    const QString previousRevision = head ? head->revision() : QString();
    // An unborn HEAD has nothing to go back to.
    if (!previousRevision.isEmpty() && !(head->isOrphaned() && head->isDetached())) {
        action->setUndoAction(
            registerUndoWithTarget(sharedRepositoryController(),
                                   [revision, previousRevision](VLGitRepositoryController& controller) {
                                       controller.undoCheckoutRevision(revision, previousRevision);
                                   }));
        setUndoActionName(QStringLiteral("Checkout Revision"));
    }
    performUndoableAction(action);
}

void VLGitRepositoryController::undoCheckoutRevision(const QString& revision, const QString& previousRevision)
{
    // The redo needs no previous revision: performCheckoutActionWithRevision reads HEAD again when
    // it runs.
    registerUndoWithTarget(sharedRepositoryController(), [revision](VLGitRepositoryController& controller) {
        controller.performCheckoutActionWithRevision(revision);
    });
    auto action = std::make_shared<VLGitCheckoutAction>(repository());
    action->setRevision(previousRevision);
    // The user asked for this checkout as much as for the first: its failure is shown.
    performActionWithDidPerform(action);
}
