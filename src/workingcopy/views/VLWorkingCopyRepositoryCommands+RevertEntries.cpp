#include "VLWorkingCopyRepositoryCommands.h"

#include "VLDiscardLocalChangesDialogueViewController.h"
#include "VLGitPendingSnapshot.h"
#include "VLGitRevertEntriesAction.h"
#include "VLGitWorkingTreeSnapshot.h"
#include "VLUndoLock.h"
#include "VLWorkingCopySubmoduleCommands.h"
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
    const auto filesAfterRevert = std::make_shared<VLGitPendingSnapshot>();
    action->setUndoAction(registerRevertEntriesUndo(entries, revision, snapshot, filesAfterRevert));
    // A failed revert may have removed files already: its step stays, and puts them back.
    // The submodules among the entries (also those git had nothing to revert in) are brought to
    // their recorded commits once their records are read again, and nested ones with them as the
    // user chose for updates: a nested submodule left elsewhere would keep its parent modified.
    // Until their update starts, Undo Discard is not offered: it would run beside the update.
    const auto undoLock =
        VLWorkingCopySubmoduleCommands::submodulesForEntries(*repository(), entries).isEmpty()
            ? nullptr
            : std::make_shared<VLUndoLock>(repository());
    const auto weakSelf = weakController();
    controller().performAction(
        action,
        [weakSelf, entries, filesAfterRevert](const ErrorPtr& error) {
            const auto self = lockCommands(weakSelf);
            if (!self)
                return;
            self->workingTree().recordFilesAfterCommand(entries, error, filesAfterRevert);
            if (error)
                self->presentError(error);
        },
        [weakSelf, action, entries, undoLock](const ErrorPtr&) {
            // Released before the update starts, the lock passes straight to it.
            if (undoLock)
                undoLock->release();
            const auto self = lockCommands(weakSelf);
            if (!self || action->error())
                return;
            if (const auto submodules =
                    VLWorkingCopySubmoduleCommands::submodulesForEntries(*self->repository(), entries);
                !submodules.isEmpty())
                VLWorkingCopySubmoduleCommands::performCommand(
                    self->repository(), QStringLiteral("updateSubmodules:"), submodules);
        });
}

std::shared_ptr<VLUndoAction> VLWorkingCopyRepositoryCommands::registerRevertEntriesUndo(
    const QList<VLGitWorkingTreeEntry>& entries, const QString& revision,
    const VLGitWorkingTreeSnapshot& snapshot, const std::shared_ptr<VLGitPendingSnapshot>& filesAfterRevert)
{
    // The redo reverts again and keeps the first snapshot; a refused undo comes back as it was.
    auto undoAction = registerUndo(
        [entries, revision, snapshot, filesAfterRevert](VLWorkingCopyRepositoryCommands& commands) {
            commands.workingTree().restoreSnapshot(
                snapshot, false,
                onCommands([entries, revision, snapshot](VLWorkingCopyRepositoryCommands& again) {
                    again.performRevertEntriesAction(entries, revision, snapshot);
                }),
                onCommands(
                    [entries, revision, snapshot, filesAfterRevert](VLWorkingCopyRepositoryCommands& again) {
                        again.registerRevertEntriesUndo(entries, revision, snapshot, filesAfterRevert);
                    }),
                filesAfterRevert);
        });
    // Going back to HEAD is what the user asked for as discarding.
    setUndoActionName(revision == QLatin1String("HEAD")
                          ? QCoreApplication::translate("VLGitRepositoryController", "Discard Changes")
                          : QCoreApplication::translate("VLGitRepositoryController", "Revert Entries"));
    return undoAction;
}
