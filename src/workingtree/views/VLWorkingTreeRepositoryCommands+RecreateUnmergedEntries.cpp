#include "VLWorkingTreeRepositoryCommands.h"

#include "VLGitRecreateUnmergedEntriesAction.h"

#include <QCoreApplication>

void VLWorkingTreeRepositoryCommands::recreateConflictedEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    auto action = std::make_shared<VLGitRecreateUnmergedEntriesAction>(repository());
    action->setEntries(entries);
    // The undo puts the resolved index and the files back; the redo recreates again.
    action->setUndoAction(registerSnapshotUndo(
        entries, false, QCoreApplication::translate("VLGitRepositoryController", "Recreate Conflicts"),
        onCommands([entries](VLWorkingTreeRepositoryCommands& commands) {
            commands.recreateConflictedEntries(entries);
        })));
    performUndoableAction(action);
}
