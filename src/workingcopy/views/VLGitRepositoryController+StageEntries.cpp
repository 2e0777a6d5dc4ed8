/*
 * Stages the given entries as an undoable step. The undo rests on an index snapshot, requested
 * before the action is performed, and the redo calls the method again with its own copy of the
 * entries.
 */
#include "VLGitRepositoryController.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include "VLGitStageEntriesAction.h"

#include <QCoreApplication>

void VLGitRepositoryController::stageEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    auto action = std::make_shared<VLGitStageEntriesAction>(repository());
    action->setEntries(entries);
    action->setUndoAction(VLWorkingTreeRepositoryCommands::forController(*this).registerIndexSnapshotUndo(
        entries, QCoreApplication::translate("VLGitRepositoryController", "Stage Entries"),
        [entries](VLGitRepositoryController& controller) { controller.stageEntries(entries); }));
    performUndoableAction(action);
}
