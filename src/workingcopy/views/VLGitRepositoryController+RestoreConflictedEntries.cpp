/*
 * Restores conflicted entries as an undoable step. The snapshot undo is registered before the
 * action is performed, so the snapshot is requested ahead of the change.
 */
#include "VLGitRepositoryController.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include "VLGitRestoreUnmergedEntriesAction.h"

#include <QCoreApplication>

void VLGitRepositoryController::restoreConflictedEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                         qint64 mode)
{
    auto action = std::make_shared<VLGitRestoreUnmergedEntriesAction>(repository());
    action->setEntries(entries);
    action->setMode(mode);
    // The user's edits of the files come back with the undo.
    action->setUndoAction(VLWorkingTreeRepositoryCommands::forController(*this).registerSnapshotUndo(
        entries, false, QCoreApplication::translate("VLGitRepositoryController", "Restore Entries"),
        [entries, mode](VLGitRepositoryController& controller) {
            // The redo runs the whole method again with its own copies, which registers a new
            // undo.
            controller.restoreConflictedEntries(entries, mode);
        }));
    performUndoableAction(action);
}
