/*
 * Asks for a branch's new name in a sheet, then runs the rename as an undoable step whose undo is
 * the same method with the two names swapped.
 */
#include "VLRefsRepositoryCommands.h"

#include "VLGitBranch.h"
#include "VLGitRenameBranchAction.h"
#include "VLRenameBranchDialogueViewController.h"

void VLRefsRepositoryCommands::renameBranch(const std::shared_ptr<VLGitBranch>& branch)
{
    if (!branch)
        return;
    showSheet([&] { return std::make_unique<VLRenameBranchDialogueViewController>(repository(), branch); },
              [](VLRefsRepositoryCommands& self, VLRenameBranchDialogueViewController& dialogue) {
                  self.renameBranchWithRefName(dialogue.branch()->refName(), dialogue.theNewName());
              });
}

void VLRefsRepositoryCommands::renameBranchWithRefName(const QString& refName, const QString& newRefName)
{
    auto action = std::make_shared<VLGitRenameBranchAction>(repository(), refName, newRefName);
    // After a rename of a to b, the undo renames b to a and registers a to b in turn, so undo and
    // redo keep alternating.
    action->setUndoAction(registerUndo([refName, newRefName](VLRefsRepositoryCommands& c) {
        c.renameBranchWithRefName(newRefName, refName);
    }));
    setUndoActionName(QStringLiteral("Rename Branch"));
    performUndoableAction(action);
}
