/*
 * Runs undoable git actions and guards the undo steps that could lose work. When an action ends,
 * its undo step is confirmed, put back or invalidated before the caller's callbacks run. The two
 * guards work alike: they defer the running undo step, ask git asynchronously under an undo lock,
 * and then resume the step or leave it deferred with a message. A guard returning true tells the
 * caller to stop for now, and the resumed step passes the guard because the undo controller
 * reports that it is resuming.
 */
#include "VLGitRepositoryController.h"

#include "MainQueue.h"
#include "VLGitActionSheetPresenter.h"
#include "VLGitBranch.h"
#include "VLGitErrors.h"
#include "VLGitHelpers.h"
#include "VLGitHistoryManager.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"
#include "VLGitWorkingCopyAction.h"
#include "VLUndoAction.h"
#include "VLUndoController.h"
#include "VLUndoLock.h"
#include "ZODivBranchCommands.h"
#include "ZODivError.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

void VLGitRepositoryController::performUndoableAction(const std::shared_ptr<VLGitAction>& action,
                                                      std::function<void()> onSucceeded,
                                                      std::function<void()> onFailed, FailedStep failedStep)
{
    // Held weakly, so a long git command does not keep the controller alive; if it has gone by the
    // end, neither the undo bookkeeping nor the callbacks run.
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    performAction(action, [weakSelf, action, onSucceeded = std::move(onSucceeded),
                           onFailed = std::move(onFailed), failedStep](const ErrorPtr& error) {
        const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock());
        if (!self)
            return;
        const std::shared_ptr<VLUndoAction>& undoAction = action->undoAction();
        // With KeptAfterMainStep, a failure after the main step still changed the repository, so
        // its undo step stays and is confirmed below as after a success. The error is presented
        // all the same, and onFailed runs.
        const bool kept = error && failedStep == FailedStep::KeptAfterMainStep &&
                          VLGitWorkingCopyAction::hasPerformedMainAction(*action);
        // Refused by git, an undo or a redo goes back where it was on the Edit menu, and the step
        // its handler registered goes: it would stand for a change that never happened.
        VLUndoController* undo = self->undoController();
        // refuseLastUndoAction() changes the undo stack, so it stands last in the condition: it is
        // reached only for a failed undo or redo whose change was not kept. Its result also
        // decides whether the step still has to be invalidated.
        const bool refused = error && !kept && undoAction && undoAction->mode() != VLUndoActionMode::Normal &&
                             undo && undo->refuseLastUndoAction();
        // Reached after a success too, since both flags are false then.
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
        // The callbacks come last, so they find the undo step settled and the error already
        // presented. A kept failure counts as failed here.
        if (!error && onSucceeded)
            onSucceeded();
        else if (error && onFailed)
            onFailed();
    });
}

void VLGitRepositoryController::performSilently(const std::shared_ptr<VLGitAction>& action)
{
    // The empty completion drops the error: nothing is presented, and no undo step is confirmed or
    // invalidated.
    performAction(action, [](const ErrorPtr&) {});
}

// True means that the step has been deferred, not that it is refused: the answer comes later. If
// HEAD is where it was expected, the step is resumed and this check lets it through by returning
// false.
bool VLGitRepositoryController::refusesUndoStepOverMovedHEAD(const QString& expected, HEADPosition position,
                                                             const QString& leftBy)
{
    VLUndoController* undo = undoController();
    if (!undo || undo->isResumingUndoAction())
        return false;
    // The branches as last reloaded lag behind a terminal: git says where HEAD is.
    undo->deferRunningUndoAction();
    // Shared with the completion closure, so the lock lasts for the whole asynchronous read. It is
    // released there before the check for a vanished controller, so that path frees it too.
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
        // AtCommit compares commits, whatever branch is checked out. Otherwise the revision is
        // compared, so a new commit on the same branch does not count as a move when the revision
        // is the branch's name.
        const QString now = position == HEADPosition::AtCommit ? head.commitHash : head.revision();
        if (now == expected) {
            if (VLUndoController* resumed = self->undoController())
                resumed->resumeDeferredUndoAction();
            return;
        }
        // Either side may be a name or a full hash; only a hash is shortened for the message.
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

// Returns true when the step is deferred for the counts below, and false when it may go on at
// once: nothing would be taken away, or there is no remote upstream that could hold the commits.
bool VLGitRepositoryController::asksBeforeUndoTakesAwayPushedCommits(const QString& startCommitHash,
                                                                     const QString& resultCommitHash,
                                                                     const QString& undoName)
{
    VLUndoController* undo = undoController();
    if (!undo || undo->isResumingUndoAction() || startCommitHash.isEmpty() || resultCommitHash.isEmpty() ||
        startCommitHash == resultCommitHash)
        return false;
    const auto head = repository()->headBranch();
    if (!head || head->isDetached() || head->isTrackingSVN())
        return false;
    // The cast also drops out a branch that tracks another local branch: nothing has been pushed
    // there.
    const auto upstream = std::dynamic_pointer_cast<VLGitRemoteBranch>(head->trackedRef());
    if (!upstream || upstream->commitHash().isEmpty())
        return false;
    undo->deferRunningUndoAction();
    const auto undoLock = std::make_shared<VLUndoLock>(repository());
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    const QString branchName = head->refName();
    const QString upstreamName = upstream->refName();
    // Selects the commits reachable from the command's result but not from its start, which are
    // those the undo takes off the branch. The second list also leaves out what the upstream has.
    // With three commits made and two of them pushed, the counts are 3 and 1, and 1 < 3 means that
    // something was pushed.
    const QStringList takenAway{resultCommitHash, QStringLiteral("^") + startCommitHash};
    const QStringList notOnUpstream = takenAway + QStringList{QStringLiteral("^") + upstream->commitHash()};
    const auto history = VLGitHistoryManager::managerWithRepository(repository());
    // The commits the command made lie on the result's first-parent line; a merge's other side came
    // from elsewhere (a pull's from the upstream itself), and the upstream having it is no push.
    VLGitLogOptions firstParents;
    firstParents.showsFirstParentOnly = true;
    // Both counts on the queue's worker, the answer on the main thread.
    history->countCommitsForRevisions(takenAway, {}, firstParents, [=](quint64 taken, const ErrorPtr& error) {
        if (error) {
            MainQueue::async([weakSelf, undoLock, error] {
                undoLock->release();
                if (const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock()))
                    self->presentError(error);
            });
            return;
        }
        history->countCommitsForRevisions(
            notOnUpstream, {}, firstParents, [=](quint64 left, const ErrorPtr& error) {
                MainQueue::async([=] {
                    // Released before the question is asked, so other commands can run while the
                    // sheet is open. That is why resuming afterwards can fail and has its own
                    // message.
                    undoLock->release();
                    if (const auto self =
                            std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock()))
                        self->askBeforeTakingAwayPushedCommits(left < taken, error, branchName, upstreamName,
                                                               undoName);
                });
            });
    });
    return true;
}

void VLGitRepositoryController::askBeforeTakingAwayPushedCommits(bool pushed, const ErrorPtr& error,
                                                                 const QString& branchName,
                                                                 const QString& upstreamName,
                                                                 const QString& undoName)
{
    // A failed count says nothing about what was pushed, so the step is not resumed on the
    // strength of it.
    if (error) {
        presentError(error);
        return;
    }
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    // Shared by the path without a question and the sheet's Undo button. It ends quietly when the
    // controller or its undo controller has gone, and reports only a deferred step that could not
    // be resumed.
    const auto resume = [weakSelf, undoName] {
        const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock());
        VLUndoController* undo = self ? self->undoController() : nullptr;
        if (!undo || undo->resumeDeferredUndoAction())
            return;
        // A command that ended meanwhile put its own step over this one, or took it away.
        self->presentError(VLGitErrors::appGitErrorWithCode(
            VLGitErrorCode::VLGitGenericError,
            {{QString::fromLatin1(ErrorDescriptionKey),
              QCoreApplication::translate("VLGitRepositoryController", "%1 was not undone").arg(undoName)},
             {QString::fromLatin1(ErrorFailureReasonKey),
              QCoreApplication::translate("VLGitRepositoryController",
                                          "Another command changed the repository while you were asked, so "
                                          "nothing was undone. The Edit menu shows what Undo takes back "
                                          "now.")}}));
    };
    const auto sheetPresenter =
        std::dynamic_pointer_cast<VLGitActionSheetPresenter>(VLGitActionController::presenter());
    // With nothing pushed there is nothing to ask, and without a repository window there is
    // nowhere to attach the sheet: the undo goes ahead in both cases.
    if (!pushed || !sheetPresenter || !sheetPresenter->hasRepositoryWindow(repository())) {
        resume();
        return;
    }
    const auto localized = [](const char* text) {
        return QCoreApplication::translate("VLGitRepositoryController", text);
    };
    auto alert = std::make_unique<QMessageBox>();
    alert->setIcon(QMessageBox::Warning);
    alert->setText(localized("\u201c%1\u201d has commits that Undo %2 takes off \u201c%3\u201d.")
                       .arg(upstreamName, undoName, branchName));
    alert->setInformativeText(
        localized("The remote keeps them: \u201c%1\u201d will then be behind \u201c%2\u201d, "
                  "and the next pull brings them back.")
            .arg(branchName, upstreamName));
    QPushButton* undoButton = alert->addButton(localized("Undo"), QMessageBox::DestructiveRole);
    // Cancel is the default, so pressing Return does not take the commits away.
    alert->setDefaultButton(alert->addButton(localized("Cancel"), QMessageBox::RejectRole));
    // Taken before the alert is moved to the presenter. The closure reads the clicked button
    // through it, so the message box must still exist when the sheet's callback runs.
    QMessageBox* shown = alert.get();
    sheetPresenter->presentAlertAsSheet(repository(), std::move(alert), [shown, undoButton, resume](int) {
        // Buttons added with a role have no standard result code, so the clicked button itself is
        // compared. Any other way of closing the sheet leaves the step deferred.
        if (shown->clickedButton() == undoButton)
            resume();
    });
}

void VLGitRepositoryController::presentUndoStepRefusedByGit(const ErrorPtr& error, const QString& undoName)
{
    // The step is put back before the error is shown, so the Edit menu already offers it again
    // while the message is up.
    if (VLUndoController* undo = undoController())
        undo->refuseLastUndoAction();
    presentError(VLGitErrors::undoRefusedByGitError(error, undoName));
}
