#include "VLWorkingCopyRepositoryCommands.h"

#include "Assert.h"
#include "VLCommitMessage.h"
#include "VLCommitMessageDraft.h"
#include "VLGPGKeyManager.h"
#include "VLGPGKeyViewHelper.h"
#include "VLGitActionSheetPresenter.h"
#include "VLGitBranch.h"
#include "VLGitCommitAction.h"
#include "VLGitComposeCommitController.h"
#include "VLGitGPGConfig.h"
#include "VLGitMergeProcessInfo.h"
#include "VLGitMergeProcessInfoManager.h"
#include "VLGitRepository.h"
#include "VLGitUndoCommitAction.h"
#include "VLGitUser.h"
#include "VLGitWorkingTree.h"
#include "VLRepositoryViewController.h"
#include "VLUndoController.h"
#include "VLUndoLock.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

QString localized(const char* text)
{
    return QCoreApplication::translate("VLGitRepositoryController", text);
}

} // namespace

void VLWorkingCopyRepositoryCommands::commitWithMessage(const QString& message, quint64 options)
{
    VL_ASSERT_MAIN_THREAD();
    if (!repositoryWindow())
        return;
    const auto head = repository()->headBranch();
    const auto sheetPresenter =
        std::dynamic_pointer_cast<VLGitActionSheetPresenter>(VLGitActionController::presenter());
    if (repository()->workingTree().isMerging() || !head || !head->isDetached() || !sheetPresenter) {
        performCommitWithMessage(message, options);
        return;
    }
    auto alert = std::make_unique<QMessageBox>();
    alert->setIcon(QMessageBox::Warning);
    alert->setText(localized("Commit to Detached HEAD"));
    alert->setInformativeText(
        localized("You are currently working on a detached HEAD, which means it does not point to any "
                  "branch. Commits made in such a situation will therefore not be visible in your commit "
                  "history.") +
        QLatin1Char('\n') + localized("Make sure this is what you want or check out a branch."));
    QPushButton* commitButton = alert->addButton(localized("Commit"), QMessageBox::AcceptRole);
    alert->addButton(localized("Cancel"), QMessageBox::RejectRole);
    alert->setDefaultButton(commitButton);
    QMessageBox* shown = alert.get();
    const auto weakSelf = weakController();
    sheetPresenter->presentAlertAsSheet(repository(), std::move(alert),
                                        [weakSelf, shown, commitButton, message, options](int) {
                                            const auto self = lockCommands(weakSelf);
                                            if (self && shown->clickedButton() == commitButton)
                                                self->performCommitWithMessage(message, options);
                                        });
}

void VLWorkingCopyRepositoryCommands::performCommitWithMessage(const QString& message, quint64 options,
                                                               bool isRedo)
{
    VL_ASSERT_MAIN_THREAD();
    // A merge, cherry-pick or revert started here concludes through its record, which the merge
    // area continues with this message: its undo brings the stop back with the resolution.
    const auto& mergeStatus = repository()->workingTree().mergeStatus();
    const auto info =
        VLGitMergeProcessInfoManager::sharedManager().mergeProcessInfoInProgressForRepository(repository());
    const VLGitMergeMode mode = mergeStatus ? mergeStatus->mergeMode() : VLGitMergeMode::None;
    if (info &&
        (mode == VLGitMergeMode::VLGitMergeModeMerge || mode == VLGitMergeMode::VLGitMergeModeMergeSquash ||
         mode == VLGitMergeMode::VLGitMergeModeCherryPick || mode == VLGitMergeMode::VLGitMergeModeRevert) &&
        VLRepositoryViewController::isRepositoryCommandEnabled("continueMerge:", *repository())) {
        info->setCommitMessage(message);
        VLRepositoryViewController::performRepositoryCommand("continueMerge:", repository(), nullptr);
        return;
    }
    // At a rebase's squash stop HEAD is the commit squashed into: the commit makes the squash, as
    // git's continue would, where a commit of its own would leave the two apart.
    if (mode == VLGitMergeMode::VLGitMergeModeInteractiveRebase && mergeStatus->isSquashingIntoHEAD())
        options |= VLGitCommitOptionAmend;
    auto action = std::make_shared<VLGitCommitAction>(repository());
    m_runningCommit = action;
    // Undo stays off while git commits (a hook may take its time): the commit's step knows its
    // commit only once git made it, and an earlier step would move HEAD or the index under git.
    const auto undoLock = std::make_shared<VLUndoLock>(repository());
    action->setMessage(message);
    action->setOptions(options);
    const auto head = repository()->headBranch();
    const QString parentCommitHash = head ? head->commitHash() : QString();
    // The very first commit has no parent to go back to; a process begun outside Velto that has no
    // record cannot be undone, nor can any step before it (controllerDidPerformCommitAction). A
    // commit at a stop of Velto's own rewrite (an amend at an edit) goes back to the commit the stop
    // stood on, and the rewrite's step stays beneath it.
    const bool isStepOfRewrite = info && mode == VLGitMergeMode::VLGitMergeModeInteractiveRebase;
    if (!parentCommitHash.isEmpty() && (!repository()->workingTree().isMerging() || isStepOfRewrite)) {
        // The new commit is known only once the action ended; the step checks HEAD against it.
        const auto commitHash = std::make_shared<QString>();
        action->setUndoAction(registerUndo(
            [message, options, commitHash, parentCommitHash](VLWorkingCopyRepositoryCommands& commands) {
                commands.undoCommitWithMessage(message, options, *commitHash, parentCommitHash);
            }));
        setUndoActionName(localized("Commit"));
        const auto weakSelf = weakController();
        performAction(action, [weakSelf, action, commitHash, isRedo, undoLock](const ErrorPtr&) {
            *commitHash = action->commitHash();
            undoLock->release();
            if (const auto self = lockCommands(weakSelf))
                self->controllerDidPerformCommitAction(*action, isRedo);
        });
        return;
    }
    const bool concludesProcess = repository()->workingTree().isMerging();
    const auto weakSelf = weakController();
    performAction(action, [weakSelf, action, isRedo, concludesProcess, undoLock](const ErrorPtr& error) {
        undoLock->release();
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        if (!error && concludesProcess)
            if (VLUndoController* undo = self->controller().undoController())
                undo->removeAllUndoActions();
        self->controllerDidPerformCommitAction(*action, isRedo);
    });
}

bool VLWorkingCopyRepositoryCommands::waitsForGPGKeys(
    std::function<void(VLWorkingCopyRepositoryCommands&)> then)
{
    VL_ASSERT_MAIN_THREAD();
    const auto gpgConfig = repository()->gpgConfig();
    if (!gpgConfig || !gpgConfig->isSigningEnabled())
        return false;
    // The keys may be listed already, and the handler then runs before the call returns.
    const auto waits = std::make_shared<bool>(false);
    const auto ranAtOnce = std::make_shared<bool>(false);
    VLGPGKeyManager::sharedManager().performWithLoadedKeys(
        [waits, ranAtOnce, weakSelf = weakController(), then = std::move(then)] {
            if (!*waits) {
                *ranAtOnce = true;
                return;
            }
            if (const auto self = lockCommands(weakSelf))
                then(*self);
        });
    *waits = !*ranAtOnce;
    return *waits;
}

bool VLWorkingCopyRepositoryCommands::defersRedoForGPGKeys()
{
    VL_ASSERT_MAIN_THREAD();
    VLUndoController* undo = controller().undoController();
    if (!undo || undo->isResumingUndoAction() ||
        !waitsForGPGKeys([](VLWorkingCopyRepositoryCommands& waited) {
            if (VLUndoController* resumed = waited.controller().undoController())
                resumed->resumeDeferredUndoAction();
        }))
        return false;
    undo->deferRunningUndoAction();
    return true;
}

void VLWorkingCopyRepositoryCommands::cancelCommit()
{
    VL_ASSERT_MAIN_THREAD();
    if (const auto action = m_runningCommit.lock())
        action->cancel();
}

void VLWorkingCopyRepositoryCommands::controllerDidPerformCommitAction(const VLGitCommitAction& action,
                                                                       bool isRedo)
{
    VL_ASSERT_MAIN_THREAD();
    if (action.error()) {
        // A redo git refused goes back on the Edit menu as it was: the step its handler registered
        // stands for a commit never made, which its undo has no commit to take back from.
        VLUndoController* undo = controller().undoController();
        if (!isRedo)
            invalidateUndoActionOfFailedAction(action);
        else if (!undo || !undo->refuseLastUndoAction())
            invalidateUndoAction(action.undoAction());
        const auto user = repository()->user();
        presentError(VLGPGKeyViewHelper::signingErrorSayingWhy(action.error(),
                                                               user ? user->gpgKeyFingerprint() : QString()));
        return;
    }
    if (isRedo) {
        VLCommitMessageDraft draft(repository());
        draft.clear();
        draft.save(nullptr);
    }
}

void VLWorkingCopyRepositoryCommands::undoCommitWithMessage(const QString& message, quint64 options,
                                                            const QString& commitHash,
                                                            const QString& parentCommitHash)
{
    VL_PARAMETER_ASSERT(!message.isNull(), "message");
    VL_PARAMETER_ASSERT(!parentCommitHash.isEmpty(), "parentCommitHash");
    // A commit already pushed comes back with the next pull: the user decides knowing that.
    if (controller().asksBeforeUndoTakesAwayPushedCommits(parentCommitHash, commitHash, localized("Commit")))
        return;
    const auto redo = registerUndo([message, options](VLWorkingCopyRepositoryCommands& commands) {
        // As one from the composer, a redone commit that signs waits for gpg's key listing.
        if (!commands.defersRedoForGPGKeys())
            commands.performCommitWithMessage(message, options, true);
    });
    auto action = std::make_shared<VLGitUndoCommitAction>(repository());
    action->setCommitHash(commitHash);
    action->setParentCommitHash(parentCommitHash);
    const auto weakSelf = weakController();
    performAction(action, [weakSelf, redo, message, options, commitHash, parentCommitHash](const ErrorPtr& error) {
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        // A refused undo left the commit in place: there is nothing to redo and no message to keep.
        // The step stays, to be undone once HEAD is back at the commit (on its branch again).
        if (error) {
            self->invalidateUndoAction(redo);
            self->registerUndo([message, options, commitHash, parentCommitHash](VLWorkingCopyRepositoryCommands& commands) {
                commands.undoCommitWithMessage(message, options, commitHash, parentCommitHash);
            });
            self->setUndoActionName(localized("Commit"));
            self->presentError(error);
            return;
        }
        self->restoreCommitMessage(message, commitHash);
    });
}

void VLWorkingCopyRepositoryCommands::restoreCommitMessage(const QString& message, const QString& commitHash)
{
    VLCommitMessageDraft draft(repository());
    if (!draft.subject().isEmpty() || !draft.body().isEmpty())
        return;
    VLGitComposeCommitController::commitMessageDidReturnFromUndoneCommit(commitHash);
    const VLCommitMessage commitMessage = VLCommitMessage::commitMessageWithMessage(message);
    draft.setSubject(commitMessage.subject());
    draft.setBody(commitMessage.body());
    draft.save(nullptr);
}
