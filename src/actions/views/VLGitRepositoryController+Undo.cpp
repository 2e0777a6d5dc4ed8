#include "VLGitRepositoryController.h"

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
        if (!error && action->undoAction())
            action->undoAction()->commandDidSucceed();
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
