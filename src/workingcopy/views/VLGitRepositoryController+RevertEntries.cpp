/*
 * Reverts entries to a revision, with a confirmation in front when local changes are discarded.
 * Control passes from the sheet to revertEntries(), which waits for a full snapshot, and then to
 * performRevertEntriesAction(), which registers the undo and runs the action. The same snapshot is
 * carried through later undo and redo steps.
 */
#include "VLGitRepositoryController.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include "VLDiscardLocalChangesDialogueViewController.h"
#include "VLGitRevertEntriesAction.h"
#include "VLGitWorkingTreeSnapshot.h"

#include <QCoreApplication>

void VLGitRepositoryController::discardLocalChangesForEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    showSheet(
        [&] {
            // The dialogue gets the same entries that the confirmation below reverts, so the
            // question matches what happens.
            auto dialogue = std::make_unique<VLDiscardLocalChangesDialogueViewController>(repository());
            dialogue->setWorkingTreeEntries(entries);
            return dialogue;
        },
        [entries](VLGitRepositoryController& self, VLDiscardLocalChangesDialogueViewController&) {
            // HEAD is the last committed state that the dialogue's question speaks of.
            self.revertEntries(entries, QStringLiteral("HEAD"));
        });
}

void VLGitRepositoryController::revertEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                              const QString& revision)
{
    // Nothing is reverted in this call itself; the closure runs once there is a snapshot. It holds
    // copies, so it does not depend on the caller's arguments.
    VLWorkingTreeRepositoryCommands::forController(*this).withFullSnapshotForEntries(
        entries,
        [entries, revision](VLGitRepositoryController& controller, const VLGitWorkingTreeSnapshot& snapshot) {
            controller.performRevertEntriesAction(entries, revision, snapshot);
        });
}

// Kept apart from revertEntries() so that a redo can enter here. A new snapshot at that point
// would replace the one taken before the first revert.
void VLGitRepositoryController::performRevertEntriesAction(const QList<VLGitWorkingTreeEntry>& entries,
                                                           const QString& revision,
                                                           const VLGitWorkingTreeSnapshot& snapshot)
{
    auto action = std::make_shared<VLGitRevertEntriesAction>(repository());
    action->setEntries(entries);
    action->setRevision(revision);
    // The redo reverts again and keeps the first snapshot.
    action->setUndoAction(registerUndoWithTarget(
        sharedRepositoryController(), [entries, revision, snapshot](VLGitRepositoryController& controller) {
            VLWorkingTreeRepositoryCommands::forController(controller)
                .restoreSnapshot(snapshot, false,
                                 [entries, revision, snapshot](VLGitRepositoryController& c) {
                                     c.performRevertEntriesAction(entries, revision, snapshot);
                                 });
        }));
    setUndoActionName(QCoreApplication::translate("VLGitRepositoryController", "Revert Entries"));
    // A failed revert may have removed files already: its step stays, and puts them back.
    // Pending(submodules): the reverted submodules are brought to their recorded commits.
    performActionWithDidPerform(action);
}
