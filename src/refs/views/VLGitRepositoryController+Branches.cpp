/*
 * Creates a branch, with values given by the caller or entered in a sheet, and makes the creation
 * undoable. The sheet's accept callback ends in createBranchWithName, which sets up the undo
 * before it performs the action. Undo registers its own counterpart, a call of
 * createBranchWithName with the same arguments, and then performs the revert action.
 */
#include "VLGitRepositoryController.h"

#include "VLCreateNewBranchViewController.h"
#include "VLGitCreateBranchAction.h"
#include "VLGitRevertCreateBranchAction.h"

void VLGitRepositoryController::createNewBranch(const QString& startingRevision)
{
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLCreateNewBranchViewController>(repository());
            if (!startingRevision.isEmpty())
                dialogue->setStartingRevision(startingRevision);
            return dialogue;
        },
        [](VLGitRepositoryController& self, VLCreateNewBranchViewController& dialogue) {
            self.createBranchWithName(dialogue.refName(), dialogue.startingRevision(),
                                      dialogue.createBranchOptions());
        });
}

void VLGitRepositoryController::createBranchWithName(const QString& name, const QString& startingRevision,
                                                     unsigned options)
{
    auto action = std::make_shared<VLGitCreateBranchAction>(repository(), name, startingRevision, options);
    // The branch goes again only while it is still at the commit it was created at.
    const auto created = std::make_shared<QString>();
    // The commit is not known when this closure is made, so it captures the shared string, not its
    // value. The callback given to performUndoableAction below fills it in; capturing a plain
    // QString here would keep it empty for the revert.
    action->setUndoAction(
        registerUndoWithTarget(sharedRepositoryController(), [created, name, startingRevision,
                                                              options](VLGitRepositoryController& c) {
            c.registerUndoWithTarget(c.sharedRepositoryController(),
                                     [name, startingRevision, options](VLGitRepositoryController& redo) {
                                         redo.createBranchWithName(name, startingRevision, options);
                                     });
            c.performActionWithDidPerform(
                std::make_shared<VLGitRevertCreateBranchAction>(c.repository(), name, *created));
        }));
    setUndoActionName(QStringLiteral("Create Branch"));
    performUndoableAction(action, [action, created] { *created = action->createdCommitHash(); });
}
