#include "VLWorkingCopyRepositoryCommands.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLDiscardLocalChangesDialogueViewController.h"
#include "VLGitDiscardSafeguard.h"
#include "VLGitPendingSnapshot.h"
#include "VLGitRepository.h"
#include "VLGitRevertEntriesAction.h"
#include "VLGitWorkingTreeManager.h"
#include "VLGitWorkingTreeSnapshot.h"
#include "VLUndoLock.h"
#include "VLWorkingCopySubmoduleCommands.h"
#include "VLWorkingTreeRepositoryCommands.h"
#include "ZODivDiscardSafeguard.h"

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
            // git's checkout of a folder would keep the files added or renamed into it, and fails
            // on a folder HEAD does not have, such as one that `git mv` made.
            self.revertEntries(
                self.fileEntriesOfRows(
                    entries, [](const VLGitWorkingTreeEntry& entry) { return entry.canBeReverted(); }),
                QStringLiteral("HEAD"));
        });
}

void VLWorkingCopyRepositoryCommands::storeInterruptedDiscards()
{
    VL_ASSERT_MAIN_THREAD();
    // Nothing runs without a record: no git, no alert.
    const QUrl gitDirectory = repository()->gitDirectoryURL();
    if (!gitDirectory.isLocalFile() ||
        ZODivDiscardSafeguard::recordPathsIn(gitDirectory.toLocalFile()).isEmpty())
        return;
    const auto weakSelf = weakController();
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->storeInterruptedDiscards(gitDirectory.toLocalFile(), [weakSelf](const ErrorPtr& error) {
            MainQueue::async([weakSelf, error] {
                const auto self = lockCommands(weakSelf);
                if (!self)
                    return;
                self->controller().reloadWithOptions(qint64(VLGitReloadRepositoryOption::Stashes), nullptr);
                if (error)
                    self->presentError(error);
            });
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
    // A Velto killed while the revert can be undone leaves the changes on disk, for the next window
    // to put on the stash list.
    const auto safeguard = std::make_shared<VLGitDiscardSafeguard>(snapshot.gitSnapshot());
    action->setSafeguard(safeguard);
    action->setUndoAction(
        registerRevertEntriesUndo(entries, revision, snapshot, filesAfterRevert, safeguard));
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
    const VLGitWorkingTreeSnapshot& snapshot, const std::shared_ptr<VLGitPendingSnapshot>& filesAfterRevert,
    const std::shared_ptr<VLGitDiscardSafeguard>& safeguard)
{
    // The redo reverts again and keeps the first snapshot; a refused undo comes back as it was.
    // The safeguard leaves the step as it runs (the undo manager keeps a step it ran for a while)
    // and lasts through the restore, past it only when that was refused.
    const auto heldSafeguard = std::make_shared<std::shared_ptr<VLGitDiscardSafeguard>>(safeguard);
    auto undoAction = registerUndo([entries, revision, snapshot, filesAfterRevert,
                                    heldSafeguard](VLWorkingCopyRepositoryCommands& commands) {
        const std::shared_ptr<VLGitDiscardSafeguard> safeguard = std::move(*heldSafeguard);
        commands.workingTree().restoreSnapshot(
            snapshot, false,
            onCommands([entries, revision, snapshot](VLWorkingCopyRepositoryCommands& again) {
                again.performRevertEntriesAction(entries, revision, snapshot);
            }),
            onCommands([entries, revision, snapshot, filesAfterRevert,
                        safeguard](VLWorkingCopyRepositoryCommands& again) {
                again.registerRevertEntriesUndo(entries, revision, snapshot, filesAfterRevert, safeguard);
            }),
            filesAfterRevert);
    });
    // Going back to HEAD is what the user asked for as discarding.
    setUndoActionName(revision == QLatin1String("HEAD")
                          ? QCoreApplication::translate("VLGitRepositoryController", "Discard Changes")
                          : QCoreApplication::translate("VLGitRepositoryController", "Revert Entries"));
    return undoAction;
}
