/*
 * Ties undo steps to snapshots of working tree entries. registerSnapshotUndo() registers the step
 * at once and withdraws it if the snapshot fails, while withFullSnapshotForEntries() holds its
 * command back until the snapshot has settled. Undoing registers the redo first and then performs
 * a restore action.
 */
#include "VLGitRepositoryController.h"

#include "VLGitPendingSnapshot.h"
#include "VLGitRestoreEntriesAction.h"

std::shared_ptr<VLUndoAction>
VLGitRepositoryController::registerIndexSnapshotUndo(const QList<VLGitWorkingTreeEntry>& entries,
                                                     const QString& name,
                                                     std::function<void(VLGitRepositoryController&)> redo)
{
    return registerSnapshotUndo(entries, true, name, std::move(redo));
}

std::shared_ptr<VLUndoAction>
VLGitRepositoryController::registerSnapshotUndo(const QList<VLGitWorkingTreeEntry>& entries, bool indexOnly,
                                                const QString& name,
                                                std::function<void(VLGitRepositoryController&)> redo)
{
    // The snapshot may still be pending when the step is registered. The step's closure shares
    // ownership of it, so it lives as long as the step does.
    const auto snapshot = VLGitPendingSnapshot::snapshotForEntries(repository(), entries, indexOnly);
    auto undoAction =
        registerUndoWithTarget(sharedRepositoryController(),
                               [snapshot, redo = std::move(redo)](VLGitRepositoryController& controller) {
                                   controller.undoWithSnapshot(snapshot, redo);
                               });
    setUndoActionName(name);
    withdrawUndoActionWhenSnapshotFails(snapshot, undoAction);
    return undoAction;
}

void VLGitRepositoryController::withdrawUndoActionWhenSnapshotFails(
    const std::shared_ptr<VLGitPendingSnapshot>& snapshot, const std::shared_ptr<VLUndoAction>& undoAction)
{
    // Without a registered step there is nothing to withdraw.
    if (!undoAction)
        return;
    // The step already holds the snapshot, so a callback in the snapshot that held the step would
    // form a cycle. Weak references avoid that and let the controller go before the snapshot
    // settles.
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    const std::weak_ptr<VLUndoAction> weakUndoAction = undoAction;
    snapshot->whenSettled([weakSelf, weakUndoAction](const VLGitPendingSnapshot& settled) {
        const auto self = weakSelf.lock();
        const auto step = weakUndoAction.lock();
        if (self && step && settled.state() == VLGitPendingSnapshot::State::Failed)
            self->invalidateUndoAction(step);
    });
}

void VLGitRepositoryController::undoWithSnapshot(const std::shared_ptr<VLGitPendingSnapshot>& snapshot,
                                                 const std::function<void(VLGitRepositoryController&)>& redo)
{
    // Registered before the check below, so the redo exists even when nothing can be restored.
    registerUndoWithTarget(sharedRepositoryController(), redo);
    // With no snapshot to hand, the files are left as they are and the status is read again.
    if (!snapshot->snapshot()) {
        reloadStatus();
        return;
    }
    auto action = std::make_shared<VLGitRestoreEntriesAction>(repository());
    action->setSnapshot(*snapshot->snapshot());
    // An undo that could not put everything back says so.
    performActionWithDidPerform(action);
}

// Takes a finished snapshot, so unlike undoWithSnapshot() it needs no check for a missing one.
void VLGitRepositoryController::restoreSnapshot(const VLGitWorkingTreeSnapshot& snapshot, bool resetsEntries,
                                                std::function<void(VLGitRepositoryController&)> redo)
{
    registerUndoWithTarget(sharedRepositoryController(), std::move(redo));
    auto action = std::make_shared<VLGitRestoreEntriesAction>(repository());
    action->setSnapshot(snapshot);
    action->setResetsEntries(resetsEntries);
    performActionWithDidPerform(action);
}

void VLGitRepositoryController::withFullSnapshotForEntries(
    const QList<VLGitWorkingTreeEntry>& entries,
    std::function<void(VLGitRepositoryController&, const VLGitWorkingTreeSnapshot&)> command)
{
    // Files are thrown away only once they can be brought back.
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    // The false stands for indexOnly: the command may discard file contents, which the index alone
    // could not bring back.
    VLGitPendingSnapshot::snapshotForEntries(repository(), entries, false)
        ->whenSettled([weakSelf, command = std::move(command)](const VLGitPendingSnapshot& settled) {
            // weak_from_this() gives the base type, hence the cast. Casting an expired, null
            // pointer gives null again, so the check that follows still holds.
            const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock());
            if (!self)
                return;
            // Either the command runs or the error is presented, so a failed snapshot leaves the
            // entries untouched.
            if (settled.snapshot())
                command(*self, *settled.snapshot());
            else
                self->presentError(settled.error());
        });
}
