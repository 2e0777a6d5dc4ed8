#include "VLWorkingCopyRepositoryCommands.h"

#include "VLGitResolveUnmergedEntriesAction.h"
#include "VLGitRestoreUnmergedEntriesAction.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include <QCoreApplication>

void VLWorkingCopyRepositoryCommands::resolveConflictedEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                               qint64 mode, std::function<void()> failed)
{
    auto action = std::make_shared<VLGitResolveUnmergedEntriesAction>(repository());
    action->setEntries(entries);
    action->setMode(mode);
    // The undo puts the index with its conflict stages and the files back; the redo resolves again.
    action->setUndoAction(workingTree().registerSnapshotUndo(
        entries, false, QCoreApplication::translate("VLGitRepositoryController", "Resolve Entries"),
        onCommands([entries, mode](VLWorkingCopyRepositoryCommands& commands) {
            commands.resolveConflictedEntries(entries, mode);
        })));
    performUndoableAction(action, {}, std::move(failed));
}

void VLWorkingCopyRepositoryCommands::restoreConflictedEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                               qint64 mode)
{
    auto action = std::make_shared<VLGitRestoreUnmergedEntriesAction>(repository());
    action->setEntries(entries);
    action->setMode(mode);
    // The user's edits of the files come back with the undo.
    action->setUndoAction(workingTree().registerSnapshotUndo(
        entries, false, QCoreApplication::translate("VLGitRepositoryController", "Restore Entries"),
        onCommands([entries, mode](VLWorkingCopyRepositoryCommands& commands) {
            commands.restoreConflictedEntries(entries, mode);
        })));
    performUndoableAction(action);
}
