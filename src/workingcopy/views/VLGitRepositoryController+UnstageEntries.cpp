/*
 * Unstages the given entries as an undoable step. The index snapshot is requested first, because
 * the action changes the staged state that the undo has to bring back; the redo repeats the call.
 */
#include "VLGitRepositoryController.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include "VLGitUnstageEntriesAction.h"

#include <QCoreApplication>

void VLGitRepositoryController::unstageEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    auto action = std::make_shared<VLGitUnstageEntriesAction>(repository());
    action->setEntries(entries);
    action->setUndoAction(VLWorkingTreeRepositoryCommands::forController(*this).registerIndexSnapshotUndo(
        entries, QCoreApplication::translate("VLGitRepositoryController", "Unstage Entries"),
        [entries](VLGitRepositoryController& controller) { controller.unstageEntries(entries); }));
    performUndoableAction(action);
}
