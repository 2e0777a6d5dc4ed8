#include "VLWorkingCopyRepositoryCommands.h"

#include "VLDiscardLocalChangesDialogueViewController.h"
#include "VLGitRevertEntriesAction.h"
#include "VLGitWorkingTreeSnapshot.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include <QCoreApplication>

void VLWorkingCopyRepositoryCommands::discardLocalChangesForEntries(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLDiscardLocalChangesDialogueViewController>(repository());
            dialogue->setWorkingTreeEntries(entries);
            return dialogue;
        },
        [entries](VLWorkingCopyRepositoryCommands& self, VLDiscardLocalChangesDialogueViewController&) {
            self.revertEntries(entries, QStringLiteral("HEAD"));
        });
}

void VLWorkingCopyRepositoryCommands::revertEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                    const QString& revision)
{
    workingTree().withFullSnapshotForEntries(
        entries,
        [entries, revision](VLGitRepositoryController& controller, const VLGitWorkingTreeSnapshot& snapshot) {
            forController(controller).performRevertEntriesAction(entries, revision, snapshot);
        });
}

void VLWorkingCopyRepositoryCommands::performRevertEntriesAction(const QList<VLGitWorkingTreeEntry>& entries,
                                                                 const QString& revision,
                                                                 const VLGitWorkingTreeSnapshot& snapshot)
{
    auto action = std::make_shared<VLGitRevertEntriesAction>(repository());
    action->setEntries(entries);
    action->setRevision(revision);
    // The redo reverts again and keeps the first snapshot.
    action->setUndoAction(
        registerUndo([entries, revision, snapshot](VLWorkingCopyRepositoryCommands& commands) {
            commands.workingTree().restoreSnapshot(
                snapshot, false,
                onCommands([entries, revision, snapshot](VLWorkingCopyRepositoryCommands& again) {
                    again.performRevertEntriesAction(entries, revision, snapshot);
                }));
        }));
    // Going back to HEAD is what the user asked for as discarding.
    setUndoActionName(revision == QLatin1String("HEAD")
                          ? QCoreApplication::translate("VLGitRepositoryController", "Discard Changes")
                          : QCoreApplication::translate("VLGitRepositoryController", "Revert Entries"));
    // A failed revert may have removed files already: its step stays, and puts them back.
    // Pending(submodules): the reverted submodules are brought to their recorded commits.
    performActionWithDidPerform(action);
}
