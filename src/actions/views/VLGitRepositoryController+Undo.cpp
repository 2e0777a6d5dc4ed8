#include "VLGitRepositoryController.h"

#include "VLGitErrors.h"
#include "VLUndoAction.h"

void VLGitRepositoryController::performUndoableAction(const std::shared_ptr<VLGitAction>& action,
                                                      std::function<void()> onSucceeded,
                                                      std::function<void()> onFailed)
{
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    performAction(action, [weakSelf, action, onSucceeded = std::move(onSucceeded),
                           onFailed = std::move(onFailed)](const ErrorPtr& error) {
        const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock());
        if (!self)
            return;
        self->invalidateUndoActionOfFailedAction(*action);
        const std::shared_ptr<VLUndoAction>& undoAction = action->undoAction();
        if (!error && undoAction)
            undoAction->commandDidSucceed();
        // An undo that git refused says so, rather than only what the command git ran answered.
        if (error && undoAction && undoAction->isUndoing())
            self->presentError(VLGitErrors::undoRefusedByGitError(error, undoAction->name()));
        else
            self->controllerDidPerformAction(*action);
        if (!error && onSucceeded)
            onSucceeded();
        else if (error && onFailed)
            onFailed();
    });
}

void VLGitRepositoryController::performSilently(const std::shared_ptr<VLGitAction>& action)
{
    performAction(action, [](const ErrorPtr&) {});
}
