#include "VLGitRepositoryController.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include "VLGitResolveUnmergedEntriesAction.h"

#include <QCoreApplication>

void VLGitRepositoryController::resolveConflictedEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                         qint64 mode)
{
    auto action = std::make_shared<VLGitResolveUnmergedEntriesAction>(repository());
    action->setEntries(entries);
    action->setMode(mode);
    // The undo puts the index with its conflict stages and the files back; the redo resolves again.
    action->setUndoAction(VLWorkingTreeRepositoryCommands::forController(*this).registerSnapshotUndo(
        entries, false, QCoreApplication::translate("VLGitRepositoryController", "Resolve Entries"),
        [entries, mode](VLGitRepositoryController& controller) {
            controller.resolveConflictedEntries(entries, mode);
        }));
    performUndoableAction(action);
}
