/*
 * Undoes commands by putting back a snapshot of the entries they touched, and guards files that
 * have changed since. Snapshots are taken asynchronously, so a VLGitPendingSnapshot stands for one
 * and whenSettled() carries the work on once it has arrived or failed. An undo needs two of them:
 * the state before the command, to restore, and the state after it, to compare with what is there
 * now. Callbacks look the controller up again through a weak pointer at each stage, and an undo
 * lock covers the waits.
 */
#include "VLWorkingTreeRepositoryCommands.h"

#include "VLGitPendingSnapshot.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryDescriptor.h"
#include "VLGitRestoreEntriesAction.h"
#include "VLGitWorkingTree.h"
#include "VLUndoLock.h"
#include "ZODivWorkingTreeSnapshot.h"

#include <QSet>

std::shared_ptr<VLUndoAction> VLWorkingTreeRepositoryCommands::registerIndexSnapshotUndo(
    const QList<VLGitWorkingTreeEntry>& entries, const QString& name,
    std::function<void(VLGitRepositoryController&)> redo)
{
    return registerSnapshotUndo(entries, true, name, std::move(redo));
}

// Call this before performing the command: the first snapshot is requested here and has to show
// the state the command starts from.
std::shared_ptr<VLUndoAction> VLWorkingTreeRepositoryCommands::registerSnapshotUndo(
    const QList<VLGitWorkingTreeEntry>& entries, bool indexOnly, const QString& name,
    std::function<void(VLGitRepositoryController&)> redo,
    std::function<bool(VLGitRepositoryController&)> refusesUndo)
{
    const auto snapshot = VLGitPendingSnapshot::snapshotForEntries(repository(), entries, indexOnly);
    // What the command left in the index and the files, the undo finds again or refuses to write over.
    const auto filesAfterCommand = std::make_shared<std::shared_ptr<VLGitPendingSnapshot>>();
    auto undoAction =
        registerUndo([snapshot, filesAfterCommand, name, redo = std::move(redo),
                      refusesUndo = std::move(refusesUndo)](VLWorkingTreeRepositoryCommands& commands) {
            // Asked before anything is registered or locked, so a refused undo leaves no redo
            // behind.
            if (refusesUndo && refusesUndo(commands.controller()))
                return;
            commands.undoWithSnapshot(snapshot, *filesAfterCommand, name, redo);
        });
    setUndoActionName(name);
    withdrawUndoActionWhenSnapshotFails(snapshot, undoAction);
    if (undoAction)
        undoAction->setCommandDidSucceedHandler([weakSelf = weakController(), entries, indexOnly,
                                                 filesAfterCommand] {
            if (const auto commands = lockCommands(weakSelf))
                *filesAfterCommand =
                    VLGitPendingSnapshot::snapshotForEntries(commands->repository(), entries, indexOnly);
        });
    return undoAction;
}

// A step whose snapshot could not be taken has nothing to put back, so it is withdrawn instead of
// being offered.
void VLWorkingTreeRepositoryCommands::withdrawUndoActionWhenSnapshotFails(
    const std::shared_ptr<VLGitPendingSnapshot>& snapshot, const std::shared_ptr<VLUndoAction>& undoAction)
{
    if (!undoAction)
        return;
    const auto weakSelf = weakController();
    // Weak because the step's closure holds the snapshot: a strong pointer in the snapshot's
    // callback could make the two keep each other alive.
    const std::weak_ptr<VLUndoAction> weakUndoAction = undoAction;
    snapshot->whenSettled([weakSelf, weakUndoAction](const VLGitPendingSnapshot& settled) {
        const auto self = weakSelf.lock();
        const auto step = weakUndoAction.lock();
        if (self && step && settled.state() == VLGitPendingSnapshot::State::Failed)
            self->invalidateUndoAction(step);
    });
}

void VLWorkingTreeRepositoryCommands::undoWithSnapshot(
    const std::shared_ptr<VLGitPendingSnapshot>& snapshot,
    const std::shared_ptr<VLGitPendingSnapshot>& filesAfterCommand, const QString& name,
    const std::function<void(VLGitRepositoryController&)>& redo)
{
    // Registered at once, while the undo is running, which makes it a redo. The callbacks below
    // run later, where a registration makes an undo, as the failure path relies on.
    const auto redoStep =
        controller().registerUndoWithTarget(controller().sharedRepositoryController(), redo);
    // The snapshot is taken before the command runs, but its answer may reach the main thread after
    // the command's: an undo asked for meanwhile waits for it rather than doing nothing, and nothing
    // else is undone or redone during that wait (the lock passes to the restore).
    const auto undoLock = std::make_shared<VLUndoLock>(repository());
    const auto weakSelf = weakController();
    snapshot->whenSettled(
        [weakSelf, snapshot, filesAfterCommand, name, redo, redoStep, undoLock](const VLGitPendingSnapshot& settled) {
            const auto commands = lockCommands(weakSelf);
            if (!commands)
                return;
            // There is nothing to put back, so the lock goes and the status is read again.
            if (!settled.snapshot()) {
                undoLock->release();
                commands->reloadStatus();
                return;
            }
            const auto restore = [weakSelf, snapshot, filesAfterCommand, name, redo, redoStep,
                                  undoLock](const VLGitWorkingTreeSnapshot& checked) {
                // Released before the controller is looked up, so that the lock is not held on
                // when the window has gone meanwhile.
                undoLock->release();
                const auto self = lockCommands(weakSelf);
                if (!self)
                    return;
                auto action = std::make_shared<VLGitRestoreEntriesAction>(self->repository());
                action->setSnapshot(checked);
                self->performAction(action, [weakSelf, snapshot, filesAfterCommand, name, redo,
                                             redoStep](const ErrorPtr& error) {
                    const auto again = lockCommands(weakSelf);
                    if (!again || !error)
                        return;
                    // Nothing was put back: the redo goes and the undo comes back, to be tried again
                    // once the later change is out of the way.
                    again->invalidateUndoAction(redoStep);
                    // Carries the same two records as before, so the new attempt makes the same
                    // comparison as the one that was refused.
                    again->registerUndo(
                        [snapshot, filesAfterCommand, name, redo](VLWorkingTreeRepositoryCommands& commands) {
                            commands.undoWithSnapshot(snapshot, filesAfterCommand, name, redo);
                        });
                    again->setUndoActionName(name);
                    again->presentError(error);
                });
            };
            // The slot was still empty when the undo ran, so there is no later state to compare
            // with and the restore goes ahead without one.
            if (!filesAfterCommand) {
                restore(*settled.snapshot());
                return;
            }
            filesAfterCommand->whenSettled(
                [restore, snapshot = *settled.snapshot()](const VLGitPendingSnapshot& after) {
                    // A copy, because the captured snapshot is const here. If the record of the
                    // later state failed, the copy stays as it was and is restored without the
                    // comparison.
                    VLGitWorkingTreeSnapshot checked = snapshot;
                    if (after.snapshot())
                        checked.setFilesAfterCommand(after.snapshot()->gitSnapshot());
                    restore(checked);
                });
        });
}

// Restores a snapshot the caller already has, so the wait is at most for the record of the later
// state. On a refusal the caller's callback registers the undo again, since only the caller knows
// how its own step is built.
void VLWorkingTreeRepositoryCommands::restoreSnapshot(
    const VLGitWorkingTreeSnapshot& snapshot, bool resetsEntries,
    std::function<void(VLGitRepositoryController&)> redo,
    std::function<void(VLGitRepositoryController&)> refused,
    const std::shared_ptr<VLGitPendingSnapshot>& filesAfterCommand,
    std::function<void(VLGitRepositoryController&)> restored)
{
    const auto redoStep =
        controller().registerUndoWithTarget(controller().sharedRepositoryController(), std::move(redo));
    const auto weakSelf = weakController();
    // Nothing else is undone or redone while the record is on its way (the lock passes to the
    // restore).
    const auto undoLock = std::make_shared<VLUndoLock>(repository());
    const auto restore = [weakSelf, resetsEntries, redoStep, undoLock, refused = std::move(refused),
                          restored = std::move(restored)](const VLGitWorkingTreeSnapshot& checked) {
        undoLock->release();
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        auto action = std::make_shared<VLGitRestoreEntriesAction>(self->repository());
        action->setSnapshot(checked);
        action->setResetsEntries(resetsEntries);
        // Without a refusal callback the redo stays whatever the outcome, and the restored
        // callback is not called either: it takes effect only together with the other one.
        if (!refused) {
            self->performActionWithDidPerform(action);
            return;
        }
        self->performAction(action, [weakSelf, redoStep, refused, restored](const ErrorPtr& error) {
            const auto again = weakSelf.lock();
            if (!again)
                return;
            if (!error) {
                if (restored)
                    restored(*again);
                return;
            }
            // Nothing was put back: the redo goes and the undo comes back, to be tried again.
            again->invalidateUndoAction(redoStep);
            refused(*again);
            again->presentError(error);
        });
    };
    if (!filesAfterCommand) {
        restore(snapshot);
        return;
    }
    // An undo asked for while the record is still on its way waits for it.
    filesAfterCommand->whenSettled([restore, snapshot](const VLGitPendingSnapshot& after) {
        VLGitWorkingTreeSnapshot checked = snapshot;
        if (after.snapshot())
            checked.setFilesAfterCommand(after.snapshot()->gitSnapshot());
        restore(checked);
    });
}

// Fills a pending record that an undo step may already hold and wait for.
void VLWorkingTreeRepositoryCommands::recordFilesAfterCommand(
    const QList<VLGitWorkingTreeEntry>& entries, const ErrorPtr& commandError,
    const std::shared_ptr<VLGitPendingSnapshot>& filesAfterCommand) const
{
    if (commandError) {
        // Settled even though the command failed: an undo waiting for this record would otherwise
        // never go on.
        filesAfterCommand->settle(std::nullopt, commandError);
        return;
    }
    VLGitPendingSnapshot::snapshotForEntries(repository(), entries, false)
        ->whenSettled([filesAfterCommand](const VLGitPendingSnapshot& after) {
            // Passes on the error together with the snapshot, so a failed snapshot ends the wait
            // too.
            filesAfterCommand->settle(after.snapshot(), after.error());
        });
}

// Records whatever is changed at this moment, for checkLocalChangesSinceCommand() to compare with
// later.
void VLWorkingTreeRepositoryCommands::recordLocalChanges(
    const std::shared_ptr<VLGitPendingSnapshot>& localChanges) const
{
    recordFilesAfterCommand(repository()->workingTree().allChangedWorkingTreeEntries(), nullptr,
                            localChanges);
}

// Compares the recorded local changes with those of now. The callback gets a null refusal when the
// undo may go on and an error when it should not; it is not called at all once the controller has
// gone.
void VLWorkingTreeRepositoryCommands::checkLocalChangesSinceCommand(
    const std::shared_ptr<VLGitPendingSnapshot>& localChanges,
    std::function<void(VLGitRepositoryController&, const ErrorPtr& refusal)> then)
{
    // Nothing else is undone or redone until the undo goes on: the lock passes straight to its
    // action, or goes with the refusal (or with the wait, should it never end).
    const auto undoLock = std::make_shared<VLUndoLock>(repository());
    const auto unlockedThen = [undoLock, then = std::move(then)](VLGitRepositoryController& controller,
                                                                 const ErrorPtr& refusal) {
        undoLock->release();
        then(controller, refusal);
    };
    const auto weakSelf = weakController();
    localChanges->whenSettled([weakSelf, then = unlockedThen](const VLGitPendingSnapshot& left) {
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        // Without a record there is nothing to compare, and the undo goes on unchecked.
        if (!left.snapshot()) {
            then(self->controller(), nullptr);
            return;
        }
        // A file changed now that the record lacks was changed since, as is a recorded one that
        // went back to its committed state.
        QList<VLGitWorkingTreeEntry> entries =
            self->repository()->workingTree().allChangedWorkingTreeEntries();
        QSet<QByteArray> paths;
        for (const VLGitWorkingTreeEntry& entry : entries)
            paths.insert(entry.filePath());
        const auto descriptor =
            std::make_shared<const VLGitRepositoryDescriptor>(self->repository()->repositoryDescriptor());
        // The comparison needs the files of both times. With "a" and "b" recorded and "b" and "c"
        // changed now, the snapshot covers "b", "c" and "a"; the set keeps "b" from being added
        // twice.
        for (const QByteArray& path : left.snapshot()->filePaths())
            if (!paths.contains(path))
                entries.append(VLGitWorkingTreeEntry(descriptor, path));
        const auto recorded = left.snapshot()->gitSnapshot();
        VLGitPendingSnapshot::snapshotForEntries(self->repository(), entries, false)
            ->whenSettled([weakSelf, then, recorded](const VLGitPendingSnapshot& now) {
                const auto again = lockCommands(weakSelf);
                if (!again)
                    return;
                // If the present state cannot be read, later changes cannot be ruled out, so the
                // error is passed on as the refusal.
                if (!now.snapshot()) {
                    then(again->controller(), now.error());
                    return;
                }
                const QStringList changed = VLGitWorkingTreeSnapshot::filePathsChangedBetween(
                    *recorded, *now.snapshot()->gitSnapshot());
                then(again->controller(),
                     changed.isEmpty() ? nullptr : VLGitWorkingTreeSnapshot::laterChangeError(changed));
            });
    });
}

// For commands that discard files: the command gets the finished snapshot as an argument, to build
// its undo from. If the snapshot fails, the error is shown and the command does not run.
void VLWorkingTreeRepositoryCommands::withFullSnapshotForEntries(
    const QList<VLGitWorkingTreeEntry>& entries,
    std::function<void(VLGitRepositoryController&, const VLGitWorkingTreeSnapshot&)> command)
{
    // Files are thrown away only once they can be brought back.
    const auto weakSelf = weakController();
    VLGitPendingSnapshot::snapshotForEntries(repository(), entries, false)
        ->whenSettled([weakSelf, command = std::move(command)](const VLGitPendingSnapshot& settled) {
            const auto self = weakSelf.lock();
            if (!self)
                return;
            if (settled.snapshot())
                command(*self, *settled.snapshot());
            else
                self->presentError(settled.error());
        });
}
