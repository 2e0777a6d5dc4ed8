/*
 * Applies a patch as an undoable action, either from a file picked in a dialogue sheet or from
 * bytes handed in directly. applyPatch reads the chosen file and passes its contents to
 * applyPatchData, which builds the action, registers the opposite step for undo and gives the
 * action to performUndoableAction. Once the action has ended, that method settles the undo step
 * and tells the controller.
 */
#include "VLGitRepositoryController.h"

#include "Assert.h"
#include "VLApplyPatchToWorkingCopyDialogueViewController.h"
#include "VLGitApplyPatchAction.h"

#include <QFile>

void VLGitRepositoryController::applyPatch()
{
    QWidget* window = repositoryWindow();
    if (!window)
        return;
    auto viewController = std::make_unique<VLApplyPatchToWorkingCopyDialogueViewController>();
    // Taken before the move, since the callback still has to ask the dialogue for its file after
    // ownership has passed on.
    VLApplyPatchToWorkingCopyDialogueViewController* dialogue = viewController.get();
    beginDialogueSheet(window, std::move(viewController), [dialogue](VLGitRepositoryController& self) {
        // A file that cannot be read is not applied; the dialogue has closed, so nothing is said.
        QFile file(dialogue->selectedFileURL().toLocalFile());
        if (file.open(QIODevice::ReadOnly))
            self.applyPatchData(file.readAll(), 0);
    });
}

void VLGitRepositoryController::applyPatchData(const QByteArray& patchData, unsigned options)
{
    VL_ASSERT_MAIN_THREAD();
    auto action = std::make_shared<VLGitApplyPatchAction>(repository());
    action->setPatchData(patchData);
    action->setOptions(options);
    // Undo applies the same patch the other way, and its own undo step is then the redo.
    action->setUndoAction(registerUndoWithTarget(sharedRepositoryController(),
                                                 [patchData, options](VLGitRepositoryController& controller) {
                                                     // Flips one bit and leaves the others: 0 becomes 4
                                                     // for the undo, and 4 becomes 0 again for the redo.
                                                     controller.applyPatchData(patchData, options ^ 4);
                                                 }));
    setUndoActionName(QStringLiteral("Apply Patch"));
    performUndoableAction(action);
}

void VLGitRepositoryController::performUndoableAction(const std::shared_ptr<VLGitAction>& action)
{
    // Held weakly, so a pending action does not keep the controller alive; if it is gone by the
    // end, the steps after the action are skipped. The action itself is captured strongly because
    // the callback dereferences it.
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    performAction(action, [weakSelf, action](const ErrorPtr&) {
        const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock());
        if (!self)
            return;
        // The error argument is not looked at: both calls run on success and on failure, with the
        // action to go by.
        self->invalidateUndoActionOfFailedAction(*action);
        self->controllerDidPerformAction(*action);
    });
}

void VLGitRepositoryController::performSilently(const std::shared_ptr<VLGitAction>& action)
{
    // Drops the error and makes neither of the two follow-up calls of performUndoableAction.
    performAction(action, [](const ErrorPtr&) {});
}
