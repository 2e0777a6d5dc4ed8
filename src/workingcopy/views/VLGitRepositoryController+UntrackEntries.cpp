/*
 * Stops tracking the given entries as an undoable step. Tracking is recorded in the index, so the
 * undo uses an index snapshot, and the redo untracks the same copied list again.
 */
#include "VLGitRepositoryController.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include "VLGitUntrackEntriesAction.h"

#include <QCoreApplication>

void VLGitRepositoryController::untrackEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    auto action = std::make_shared<VLGitUntrackEntriesAction>(repository());
    action->setEntries(entries);
    action->setUndoAction(VLWorkingTreeRepositoryCommands::forController(*this).registerIndexSnapshotUndo(
        entries, QCoreApplication::translate("VLGitRepositoryController", "Untrack Working Tree Entry"),
        [entries](VLGitRepositoryController& controller) { controller.untrackEntries(entries); }));
    performUndoableAction(action);
}
