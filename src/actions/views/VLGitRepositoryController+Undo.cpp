#include "VLGitRepositoryController.h"

#include "VLGitErrors.h"
#include "VLGitHelpers.h"
#include "VLGitRepositoryManager.h"
#include "VLGitWorkingCopyAction.h"
#include "VLUndoAction.h"
#include "VLUndoController.h"
#include "VLUndoLock.h"
#include "ZODivBranchCommands.h"
#include "ZODivError.h"

#include <QCoreApplication>

void VLGitRepositoryController::performUndoableAction(const std::shared_ptr<VLGitAction>& action,
                                                      std::function<void()> onSucceeded,
                                                      std::function<void()> onFailed, FailedStep failedStep)
{
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    performAction(action, [weakSelf, action, onSucceeded = std::move(onSucceeded),
                           onFailed = std::move(onFailed), failedStep](const ErrorPtr& error) {
        const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock());
        if (!self)
            return;
        const std::shared_ptr<VLUndoAction>& undoAction = action->undoAction();
        const bool kept = error && failedStep == FailedStep::KeptAfterMainStep &&
                          VLGitWorkingCopyAction::hasPerformedMainAction(*action);
        // Refused by git, an undo or a redo goes back where it was on the Edit menu, and the step
        // its handler registered goes: it would stand for a change that never happened.
        VLUndoController* undo = self->undoController();
        const bool refused = error && !kept && undoAction && undoAction->mode() != VLUndoActionMode::Normal &&
                             undo && undo->refuseLastUndoAction();
        if (!refused && !kept)
            self->invalidateUndoActionOfFailedAction(*action);
        if ((!error || kept) && undoAction)
            undoAction->commandDidSucceed();
        // An undo that git refused says so, rather than only what the command git ran answered.
        if (error && undoAction && undoAction->isUndoing())
            self->presentError(VLGitErrors::undoRefusedByGitError(
                error,
                undoAction->name().isEmpty() && refused ? undo->undoActionName() : undoAction->name()));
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

bool VLGitRepositoryController::refusesUndoStepOverMovedHEAD(const QString& expected, HEADPosition position,
                                                             const QString& leftBy)
{
    VLUndoController* undo = undoController();
    if (!undo || undo->isResumingUndoAction())
        return false;
    // The branches as last reloaded lag behind a terminal: git says where HEAD is.
    undo->deferRunningUndoAction();
    const auto undoLock = std::make_shared<VLUndoLock>(repository());
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    VLGitRepositoryManager().readHead(repository(), [weakSelf, undoLock, expected, position,
                                                     leftBy](const ZODivHead& head, const ErrorPtr& error) {
        // Released first: the actions of the step take the lock over as they start.
        undoLock->release();
        const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock());
        if (!self)
            return;
        if (error) {
            self->presentError(error);
            return;
        }
        const QString now = position == HEADPosition::AtCommit ? head.commitHash : head.revision();
        if (now == expected) {
            if (VLUndoController* resumed = self->undoController())
                resumed->resumeDeferredUndoAction();
            return;
        }
        const auto shown = [](const QString& name) {
            return VLGitHelpers::isObjectHash(name) ? VLGitHelpers::makeShortObjectHash(name) : name;
        };
        const QString reason =
            QCoreApplication::translate("VLGitRepositoryController",
                                        "HEAD is no longer on \u201c%1\u201d, where %2 left it: it is on "
                                        "\u201c%3\u201d now.")
                .arg(shown(expected), leftBy, shown(now));
        self->presentError(VLGitErrors::appGitErrorWithZODivError(
            Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::HeadMoved),
                        {{QString::fromLatin1(ErrorFailureReasonKey), reason}})));
    });
    return true;
}

void VLGitRepositoryController::presentUndoStepRefusedByGit(const ErrorPtr& error, const QString& undoName)
{
    if (VLUndoController* undo = undoController())
        undo->refuseLastUndoAction();
    presentError(VLGitErrors::undoRefusedByGitError(error, undoName));
}
