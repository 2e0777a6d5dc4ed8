#include "VLMergeRepositoryCommands.h"

#include "Assert.h"
#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLGPGKeyManager.h"
#include "VLGPGKeyViewHelper.h"
#include "VLGitAbortMergeAction.h"
#include "VLGitActionController.h"
#include "VLGitActionPresenting.h"
#include "VLGitActionSheetPresenter.h"
#include "VLGitAutoStashController.h"
#include "VLGitBranch.h"
#include "VLGitContinueMergeAction.h"
#include "VLGitErrors.h"
#include "VLGitHelpers.h"
#include "VLGitMergeProcessInfo.h"
#include "VLGitMergeProcessInfoManager.h"
#include "VLGitPendingSnapshot.h"
#include "VLGitReplayMergeSequenceAction.h"
#include "VLGitRepository.h"
#include "VLGitReturnToCommitAction.h"
#include "VLGitUser.h"
#include "VLGitWorkingCopyAction.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "VLUndoController.h"
#include "VLUndoLock.h"
#include "VLWorkingTreeRepositoryCommands.h"
#include "ZODivMergeSafeguard.h"
#include "ZODivReturnSafeguard.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString localized(const char* text)
{
    return QCoreApplication::translate("VLGitRepositoryController", text);
}

VLGitMergeProcessInfoManager& records()
{
    return VLGitMergeProcessInfoManager::sharedManager();
}

bool isStop(const ErrorPtr& error)
{
    return error && VLGitErrors::isGitMergeConflictError(*error);
}

// The process ended; only git's autostash did not come back, and waits on the stash list.
bool leftLocalChangesOnStash(const ErrorPtr& error)
{
    return error && VLGitErrors::isLocalChangesLeftOnStashError(*error);
}

// The process ended too, and only the local changes stashed at its start did not come back cleanly
// (they came back with conflicts, or stay on the stash list).
bool endedBeforeFailing(const VLGitAction& action)
{
    return VLGitWorkingCopyAction::hasPerformedMainAction(action) && !isStop(action.error());
}

// The process in progress as the user knows it, for the questions before its abort and skips.
QString stoppedProcessName(const VLGitWorkingTree& workingTree)
{
    const auto& status = workingTree.mergeStatus();
    switch (status ? status->mergeMode() : VLGitMergeMode::None) {
    case VLGitMergeMode::VLGitMergeModeRebase:
    case VLGitMergeMode::VLGitMergeModeInteractiveRebase:
        return localized("rebase");
    case VLGitMergeMode::VLGitMergeModeCherryPick:
        return localized("cherry-pick");
    case VLGitMergeMode::VLGitMergeModeRevert:
        return localized("revert");
    case VLGitMergeMode::VLGitMergeModeApplyPatches:
        return localized("patch series");
    case VLGitMergeMode::VLGitMergeModeMergeSquash:
        return localized("squash merge");
    case VLGitMergeMode::VLGitMergeModeMerge:
    case VLGitMergeMode::None:
        break;
    }
    return localized("merge");
}

// The undo step of an abort or a Continue, named after the command whose stop it ended or went on
// with, which its record keeps: the step is named again after a refused undo, when git has nothing
// in progress. "Undo Continue Merge" after a rebase's Continue read as if a merge had been continued.
QString processStepName(const VLGitMergeProcessInfo& info, bool abort)
{
    switch (info.originalMethodType()) {
    case VLGitMergeMethodType::Rebase:
    case VLGitMergeMethodType::InteractiveRebase:
        return abort ? localized("Abort Rebase") : localized("Continue Rebase");
    case VLGitMergeMethodType::CherryPick:
        return abort ? localized("Abort Cherry-Pick") : localized("Continue Cherry-Pick");
    case VLGitMergeMethodType::Revert:
        return abort ? localized("Abort Revert") : localized("Continue Revert");
    case VLGitMergeMethodType::Merge:
    case VLGitMergeMethodType::None:
        break;
    }
    return abort ? localized("Abort Merge") : localized("Continue Merge");
}

QString abortUndoActionName(const VLGitMergeProcessInfo& info)
{
    return processStepName(info, true);
}

QString continueUndoActionName(const VLGitMergeProcessInfo& info, bool skipsCurrentStep)
{
    return skipsCurrentStep ? localized("Skip Commit") : processStepName(info, false);
}

} // namespace

void VLMergeRepositoryCommands::continueMerge()
{
    VL_ASSERT_MAIN_THREAD();
    // git's continue makes the stop's commit only from what is staged: resolved to HEAD's
    // version, the commit would leave the branch without a word.
    const VLGitWorkingTree& workingTree = repository()->workingTree();
    const auto& status = workingTree.mergeStatus();
    const auto sheetPresenter =
        std::dynamic_pointer_cast<VLGitActionSheetPresenter>(VLGitActionController::presenter());
    if (!workingTree.continuingLeavesTheStoppedCommitOut() || !status->lastSequenceRevision() ||
        !sheetPresenter) {
        continueMerge(false);
        return;
    }
    const QString shortHash = VLGitHelpers::makeShortObjectHash(*status->lastSequenceRevision());
    auto alert = std::make_unique<QMessageBox>();
    alert->setIcon(QMessageBox::Warning);
    // A squash's or fixup's message is joined with the one of the commit it goes into, whose subject
    // leads it: the commit is named by its hash alone.
    if (status->isSquashingIntoHEAD()) {
        alert->setText(localized("Continue the rebase without the changes of commit %1?").arg(shortHash));
        alert->setInformativeText(
            localized("With its conflicts resolved as they are, the commit changes nothing, so continuing "
                      "adds none of its changes to the commit it is folded into. To keep its changes, "
                      "choose Cancel, undo the resolution and resolve its files using Mine."));
    } else {
        const QString subject =
            status->mergeCommitMessage().value_or(QString()).trimmed().section(u'\n', 0, 0);
        alert->setText(localized("Continue the rebase without commit %1?")
                           .arg(QStringLiteral("%1 “%2”").arg(shortHash, subject)));
        alert->setInformativeText(localized(
            "With its conflicts resolved as they are, the commit changes nothing, so continuing leaves "
            "it out of the rebased branch. To keep its changes, choose Cancel, undo the resolution "
            "and resolve its files using Mine."));
    }
    QPushButton* continueButton = alert->addButton(localized("Continue Without It"), QMessageBox::AcceptRole);
    alert->setDefaultButton(alert->addButton(localized("Cancel"), QMessageBox::RejectRole));
    QMessageBox* shown = alert.get();
    const auto weakSelf = weakController();
    sheetPresenter->presentAlertAsSheet(
        repository(), std::move(alert), [weakSelf, shown, continueButton](int) {
            if (const auto self = lockCommands(weakSelf); self && shown->clickedButton() == continueButton)
                self->continueMerge(false);
        });
}

void VLMergeRepositoryCommands::skipMergeStep()
{
    VL_ASSERT_MAIN_THREAD();
    // git's skip resets what the stop changed; without a record nothing brings that back.
    const VLGitWorkingTree& workingTree = repository()->workingTree();
    QStringList changed;
    for (const auto category :
         {VLGitWorkingTreeEntryCategory::Staged, VLGitWorkingTreeEntryCategory::Unmerged})
        for (const VLGitWorkingTreeEntry& entry : workingTree.workingTreeEntries(category))
            if (!changed.contains(QString::fromUtf8(entry.filePath())))
                changed.append(QString::fromUtf8(entry.filePath()));
    const auto sheetPresenter =
        std::dynamic_pointer_cast<VLGitActionSheetPresenter>(VLGitActionController::presenter());
    if (changed.isEmpty() || !sheetPresenter ||
        records().mergeProcessInfoInProgressForRepository(repository())) {
        continueMerge(true);
        return;
    }
    auto alert = std::make_unique<QMessageBox>();
    alert->setIcon(QMessageBox::Warning);
    const QString process = stoppedProcessName(workingTree);
    alert->setText(localized("Are you sure you want to skip this step of the %1?").arg(process));
    alert->setInformativeText(localized("Skipping leaves this step out of the %1 and resets the files it "
                                        "changed. The changes to %2 will be lost. This cannot be undone.")
                                  .arg(process, changed.join(QStringLiteral(", "))));
    QPushButton* skipButton = alert->addButton(localized("Skip"), QMessageBox::DestructiveRole);
    alert->setDefaultButton(alert->addButton(localized("Cancel"), QMessageBox::RejectRole));
    QMessageBox* shown = alert.get();
    const auto weakSelf = weakController();
    sheetPresenter->presentAlertAsSheet(repository(), std::move(alert), [weakSelf, shown, skipButton](int) {
        if (const auto self = lockCommands(weakSelf); self && shown->clickedButton() == skipButton)
            self->continueMerge(true);
    });
}

void VLMergeRepositoryCommands::presentSigningFailureOfRebase(const ErrorPtr& error)
{
    const auto& status = repository()->workingTree().mergeStatus();
    const auto sheetPresenter =
        std::dynamic_pointer_cast<VLGitActionSheetPresenter>(VLGitActionController::presenter());
    if (error->domain() != QLatin1String(VLGitErrorDomain) ||
        error->code() != int(VLGitErrorCode::VLGitGPGSigningFailedError) || !status ||
        !status->signsAsStarted() || !sheetPresenter) {
        presentError(signingErrorSayingWhy(error));
        return;
    }
    auto alert = std::make_unique<QMessageBox>();
    alert->setIcon(QMessageBox::Warning);
    alert->setText(localized("The rebase could not sign the commit."));
    QString reason =
        localized("This rebase signs every commit it makes, as signing was on when it began: git "
                  "keeps that until the rebase ends, whatever the settings say now. Abort the "
                  "rebase and start it again, or make signing work and continue.");
    // git passes on no word of gpg's: a key gpg will not sign with is named, as at a merge. The rebase
    // signs with the key configured now, so choosing another one lets it go on.
    const auto user = repository()->user();
    if (const QString signingKey = user ? user->gpgKeyFingerprint() : QString();
        !signingKey.isEmpty() && VLGPGKeyManager::sharedManager().unusableKeyForSigningKey(signingKey))
        reason = localized("%1. gpg does not sign with it: choose another signing key in the repository "
                           "settings or the Git Config preferences.")
                     .arg(VLGPGKeyViewHelper::titleOfUnmatchedSigningKey(signingKey)) +
                 QLatin1Char(' ') + reason;
    alert->setInformativeText(reason);
    QPushButton* abortButton = alert->addButton(localized("Abort Rebase"), QMessageBox::DestructiveRole);
    alert->setDefaultButton(alert->addButton(localized("OK"), QMessageBox::AcceptRole));
    QMessageBox* shown = alert.get();
    const auto weakSelf = weakController();
    sheetPresenter->presentAlertAsSheet(repository(), std::move(alert), [weakSelf, shown, abortButton](int) {
        if (const auto self = lockCommands(weakSelf); self && shown->clickedButton() == abortButton)
            self->abortMerge();
    });
}

ErrorPtr VLMergeRepositoryCommands::signingErrorSayingWhy(const ErrorPtr& error) const
{
    const auto user = repository()->user();
    return VLGPGKeyViewHelper::signingErrorSayingWhy(error, user ? user->gpgKeyFingerprint() : QString());
}

void VLMergeRepositoryCommands::continueMerge(bool skipsCurrentStep)
{
    VL_ASSERT_MAIN_THREAD();
    // A process begun outside Velto that cannot be run again has no record: it goes on without
    // an undo step, and the steps before it, which would act on a state left behind, go.
    const auto info = records().mergeProcessInfoInProgressForRepository(repository());
    auto action = std::make_shared<VLGitContinueMergeAction>(repository());
    action->setSkipsCurrentStep(skipsCurrentStep);
    // The local changes the continue leaves, which its undo must find as they were, and the
    // record's of the stop it may leave the process at.
    const auto localChanges = std::make_shared<VLGitPendingSnapshot>();
    const auto localChangesAtStop = std::make_shared<std::shared_ptr<VLGitPendingSnapshot>>();
    const qint64 leftStep = info ? info->currentSequenceStep() : 0;
    if (info) {
        invalidateMergeSequenceSteps(*info);
        storeSnapshotOfCurrentStep(info);
        // A replay goes past this stop the same way, and arrives on HEAD as the user left it.
        if (const qint64 current = info->currentSequenceStep();
            current >= 1 && current <= info->steps().size()) {
            info->steps()[current - 1].setSkipped(skipsCurrentStep);
            info->steps()[current - 1].setHeadCommitHashWhenLeft(headCommitHash());
        }
        action->setCommitMessage(info->commitMessage());
        action->setUndoAction(
            registerContinueMergeUndo(info, info->commitMessage(), skipsCurrentStep, localChanges));
    }
    // Its undo needs the result commit and the stop's conflicts, which the reload's handler below
    // records: nothing is undone before.
    const auto undoLock = info ? std::make_shared<VLUndoLock>(repository()) : nullptr;
    const auto weakSelf = weakController();
    controller().performAction(
        action,
        [weakSelf, info, action, localChanges, localChangesAtStop, leftStep](const ErrorPtr& error) {
            const auto self = lockCommands(weakSelf);
            if (!self)
                return;
            const bool ended = !error || leftLocalChangesOnStash(error) || endedBeforeFailing(*action);
            if (error && !isStop(error) && !ended) {
                localChanges->settle(std::nullopt, error);
                self->invalidateUndoActionOfFailedAction(*action);
                self->presentSigningFailureOfRebase(error);
                return;
            }
            // The window's HEAD may not show yet an amend made outside at the stop: git's own is
            // what a replay builds on, or the undo would drop the amend.
            if (info && leftStep >= 1 && leftStep <= info->steps().size() &&
                !action->headCommitHashBeforeMainAction().isEmpty())
                info->steps()[leftStep - 1].setHeadCommitHashWhenLeft(
                    action->headCommitHashBeforeMainAction());
            if (info)
                *localChangesAtStop = replaceLocalChangesAtStop(*info);
            if (!info)
                self->removeAllUndoActions();
            // Ended all the same: the user reads where the changes are and finds the conflicts.
            if (error && ended) {
                self->showWorkingCopy();
                self->presentError(error);
            }
            // A stop at the next step is how a sequence goes on; the record follows at once.
            if (info && !ended) {
                self->addMergeSequenceStep(*info);
                // The message composed was the last commit's; the next one keeps git's own
                // unless the user composes another.
                info->setCommitMessage(QString());
            } else if (info)
                info->setFinalSequenceStep(info->currentSequenceStep());
        },
        [weakSelf, info, action, localChanges, localChangesAtStop, undoLock](const ErrorPtr&) {
            const auto self = lockCommands(weakSelf);
            if (self && info && *localChangesAtStop) {
                // Changes that came back with conflicts are the user's to resolve: the undo carries
                // what they make of them, as no later edit it would refuse over.
                if (endedBeforeFailing(*action) && action->error())
                    localChanges->settle(std::nullopt, action->error());
                else
                    VLWorkingTreeRepositoryCommands::forController(self->controller())
                        .recordLocalChanges(localChanges);
                self->recordLocalChangesAtStop(*localChangesAtStop);
                if (action->error() && !leftLocalChangesOnStash(action->error()) &&
                    !endedBeforeFailing(*action))
                    self->setConflictedFilePaths(info->steps().last());
                else
                    info->setResultCommitHash(self->resultCommitHashOfAction(*action));
            }
            if (undoLock)
                undoLock->release();
        });
}

std::shared_ptr<VLUndoAction> VLMergeRepositoryCommands::registerContinueMergeUndo(
    const std::shared_ptr<VLGitMergeProcessInfo>& info, const QString& commitMessage, bool skipsCurrentStep,
    const std::shared_ptr<VLGitPendingSnapshot>& localChanges)
{
    auto undoAction = registerUndo(
        [info, commitMessage, skipsCurrentStep, localChanges](VLMergeRepositoryCommands& commands) {
            commands.undoContinueMerge(info, commitMessage, skipsCurrentStep, localChanges);
        });
    setUndoActionName(continueUndoActionName(*info, skipsCurrentStep));
    return undoAction;
}

void VLMergeRepositoryCommands::undoContinueMerge(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                                  const QString& commitMessage, bool skipsCurrentStep,
                                                  const std::shared_ptr<VLGitPendingSnapshot>& localChanges)
{
    VL_ASSERT_MAIN_THREAD();
    if (refusesStepOverStopEndedOutside(
            info, localized("Undo %1").arg(continueUndoActionName(*info, skipsCurrentStep))))
        return;
    // A continue that ended the process made commits a push may have taken: they come back with the
    // next pull, and the user decides knowing that.
    if (!repository()->workingTree().isMerging() &&
        controller().asksBeforeUndoTakesAwayPushedCommits(info->targetCommitHash(), info->resultCommitHash(),
                                                          continueUndoActionName(*info, skipsCurrentStep)))
        return;
    // One lock from here to the replay's end: between the return to the start commit and the
    // replay, Undo would offer the step before this one, which would run beside the replay.
    const auto undoLock = std::make_shared<VLUndoLock>(repository());
    // Redone with the message it was committed with, whatever the composer shows by then; a skip
    // commits nothing, and the message of the stop after it is the composer's.
    const auto redo =
        registerUndo([info, commitMessage, skipsCurrentStep](VLMergeRepositoryCommands& commands) {
            if (!skipsCurrentStep)
                info->setCommitMessage(commitMessage);
            commands.continueMerge(skipsCurrentStep);
        });
    const auto refused = [info, commitMessage, skipsCurrentStep, localChanges, redo,
                          undoLock](VLMergeRepositoryCommands& self, const ErrorPtr& error) {
        self.invalidateUndoAction(redo);
        self.registerContinueMergeUndo(info, commitMessage, skipsCurrentStep, localChanges);
        self.discardReturnSafeguard();
        undoLock->release();
        if (error)
            self.presentError(error);
    };
    const auto goOn = [info, commitMessage, skipsCurrentStep, refused,
                       undoLock](VLGitRepositoryController& controller, const ErrorPtr& refusal) {
        VLMergeRepositoryCommands& self = forController(controller);
        if (refusal) {
            refused(self, refusal);
            return;
        }
        // Asked before the return to the start: given up there, nothing has moved.
        const auto weakSelf = self.weakController();
        self.askToStashBeforeReplay(info, [weakSelf, info, commitMessage, skipsCurrentStep, refused,
                                           undoLock](const std::optional<VLGitAutoStashAnswer>& answer,
                                                     bool isCancelled) {
            const auto asked = lockCommands(weakSelf);
            if (!asked)
                return;
            if (isCancelled) {
                refused(*asked, nullptr);
                return;
            }
            auto back = std::make_shared<VLGitReturnToCommitAction>(asked->repository());
            back->setTargetCommitHash(info->targetCommitHash());
            back->setResultCommitHash(info->resultCommitHash());
            // Until the replay ended: killed before it, the branch would stay back with no word.
            back->setKeepsSafeguard(true);
            asked->controller().performAction(
                back,
                [weakSelf, refused](const ErrorPtr& error) {
                    if (const auto again = lockCommands(weakSelf); again && error)
                        refused(*again, error);
                },
                // The replay is an action of its own, started once this one has ended and
                // reloaded.
                [weakSelf, info, back, commitMessage, skipsCurrentStep, undoLock, answer,
                 refused](const ErrorPtr&) {
                    const auto again = lockCommands(weakSelf);
                    if (!again || back->error())
                        return;
                    // The stop comes back with the message composed for it; a skipped one
                    // had none, and git's own is shown there.
                    info->setCommitMessage(skipsCurrentStep ? QString() : commitMessage);
                    again->replayToStopLeftByContinue(info, undoLock, answer, refused);
                });
        });
    };
    // The replay stashes the local changes until the process ends: an edit made since would vanish
    // with them, so the undo is refused while there is one. Then back on the start commit: refused
    // there (HEAD moved on, a later edit in the way of `reset --keep`), nothing changed, and the
    // step stays to be undone once the way is clear.
    // At a stop, what the last command to leave the process there (a later replay among them) left.
    const auto atStop = info->localChangesAtStop().value<std::shared_ptr<VLGitPendingSnapshot>>();
    const bool isAtStop = repository()->workingTree().isMerging() && atStop;
    auto& workingTreeCommands = VLWorkingTreeRepositoryCommands::forController(controller());
    if (!isAtStop || atStop == localChanges) {
        workingTreeCommands.checkLocalChangesSinceCommand(isAtStop ? atStop : localChanges, goOn);
        return;
    }
    // A replay back to a later stop left it resolved; with that resolution undone the files hold
    // what this continue left, which is no later edit either.
    const auto weakSelf = weakController();
    workingTreeCommands.checkLocalChangesSinceCommand(atStop, [weakSelf, localChanges,
                                                               goOn](VLGitRepositoryController& controller,
                                                                     const ErrorPtr& refusal) {
        if (!refusal) {
            goOn(controller, nullptr);
            return;
        }
        localChanges->whenSettled([weakSelf, localChanges, goOn, refusal](const VLGitPendingSnapshot& left) {
            const auto self = lockCommands(weakSelf);
            if (!self)
                return;
            if (!left.snapshot())
                goOn(self->controller(), refusal);
            else
                VLWorkingTreeRepositoryCommands::forController(self->controller())
                    .checkLocalChangesSinceCommand(localChanges, goOn);
        });
    });
}

void VLMergeRepositoryCommands::askToStashBeforeReplay(
    const std::shared_ptr<VLGitMergeProcessInfo>& info,
    std::function<void(const std::optional<VLGitAutoStashAnswer>& answer, bool isCancelled)> handler)
{
    // At a stop the changes are the resolution, which the return to the start takes away; the
    // replay asks then about what is left. Where the return refuses (conflicts in the files, HEAD
    // moved on) it says so before any question.
    const auto presenter = VLGitActionController::presenter();
    const VLGitWorkingTree& workingTree = repository()->workingTree();
    const auto head = repository()->headBranch();
    if (info->autoStashAnswer() || workingTree.isMerging() || !presenter ||
        workingTree.hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged) || !head ||
        head->commitHash() != info->resultCommitHash() ||
        UserDefaults::standardUserDefaults().boolForKey(QString::fromLatin1(VLUserDefaultsAlwaysSkipAutoStash))) {
        handler(std::nullopt, false);
        return;
    }
    const auto check = std::make_shared<VLGitAutoStashController>(repository());
    const auto weakSelf = weakController();
    check->checkNeedsAutoStash([check, weakSelf, presenter, handler](bool needsAutoStash, const ErrorPtr&) {
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        if (!needsAutoStash) {
            handler(std::nullopt, false);
            return;
        }
        presenter->askToStashChanges(
            self->repository(), true,
            [handler](int response, const QString& stashMessage, bool reappliesChanges) {
                if (response == VLGitActionPresenting::Submitted)
                    handler(VLGitAutoStashAnswer{true, stashMessage, reappliesChanges}, false);
                else if (response == VLGitActionPresenting::Cancelled)
                    handler(std::nullopt, true);
                else
                    handler(VLGitAutoStashAnswer{}, false);
            });
    });
}

void VLMergeRepositoryCommands::replayToStopLeftByContinue(
    const std::shared_ptr<VLGitMergeProcessInfo>& info, const std::shared_ptr<VLUndoLock>& undoLock,
    const std::optional<VLGitAutoStashAnswer>& stashAnswer,
    const std::function<void(VLMergeRepositoryCommands&, const ErrorPtr&)>& refused)
{
    // Back to the stop the continue left, its resolution in place but not continued.
    const qint64 leftStep = info->currentSequenceStep();
    const qint64 finalStep = info->finalSequenceStep();
    const QString leftCommitHash = info->resultCommitHash();
    const qint64 targetStep = finalStep != 0 ? leftStep : leftStep - 1;
    const auto action = replayAction(info, targetStep);
    if (stashAnswer)
        action->setAutoStashAnswer(stashAnswer);
    info->setCurrentSequenceStep(action->targetStep());
    info->setFinalSequenceStep(0);
    info->setResultCommitHash(QString());
    // git refused to run the command again (no identity, say) on the start commit the return left
    // HEAD on: HEAD goes back where the continue left it, and the step stays to be undone.
    const auto ranNothing = [info, leftStep, finalStep, leftCommitHash,
                             refused](VLMergeRepositoryCommands& self, const ErrorPtr& error) {
        info->setCurrentSequenceStep(leftStep);
        info->setFinalSequenceStep(finalStep);
        info->setResultCommitHash(leftCommitHash);
        if (leftCommitHash.isEmpty() || leftCommitHash == info->targetCommitHash()) {
            refused(self, error);
            return;
        }
        auto forward = std::make_shared<VLGitReturnToCommitAction>(self.repository());
        forward->setTargetCommitHash(leftCommitHash);
        forward->setResultCommitHash(info->targetCommitHash());
        const auto weakSelf = self.weakController();
        self.controller().performAction(
            forward,
            [weakSelf, refused](const ErrorPtr& forwardError) {
                if (const auto again = lockCommands(weakSelf); again && forwardError)
                    refused(*again, forwardError);
            },
            [weakSelf, forward, refused, error](const ErrorPtr&) {
                if (const auto again = lockCommands(weakSelf); again && !forward->error())
                    refused(*again, error);
            });
    };
    performReplayToStop(action, info, undoLock, ranNothing);
}

void VLMergeRepositoryCommands::discardReturnSafeguard() const
{
    if (const QUrl gitDirectory = repository()->gitDirectoryURL(); gitDirectory.isLocalFile())
        ZODivReturnSafeguard::discardIn(gitDirectory.toLocalFile());
}

void VLMergeRepositoryCommands::putBackInterruptedReturn()
{
    VL_ASSERT_MAIN_THREAD();
    if (const VLUndoController* undo = controller().undoController(); undo && undo->isLocked())
        return;
    if (const QUrl gitDirectory = repository()->gitDirectoryURL();
        !gitDirectory.isLocalFile() || !ZODivReturnSafeguard::mayBeIn(gitDirectory.toLocalFile()))
        return;
    const auto weakSelf = weakController();
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->putBackInterruptedReturn([weakSelf](const ErrorPtr& error) {
            MainQueue::async([weakSelf, error] {
                if (const auto self = lockCommands(weakSelf); self && error)
                    self->presentError(error);
            });
        });
}

void VLMergeRepositoryCommands::putBackInterruptedMerge()
{
    VL_ASSERT_MAIN_THREAD();
    if (const VLUndoController* undo = controller().undoController(); undo && undo->isLocked())
        return;
    if (const QUrl gitDirectory = repository()->gitDirectoryURL();
        !gitDirectory.isLocalFile() || !ZODivMergeSafeguard::mayBeIn(gitDirectory.toLocalFile()))
        return;
    const auto weakSelf = weakController();
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->putBackInterruptedMerge([weakSelf](const ErrorPtr& error) {
            MainQueue::async([weakSelf, error] {
                if (const auto self = lockCommands(weakSelf); self && error)
                    self->presentError(error);
            });
        });
}

void VLMergeRepositoryCommands::performReplayToStop(
    const std::shared_ptr<VLGitReplayMergeSequenceAction>& action,
    const std::shared_ptr<VLGitMergeProcessInfo>& info, const std::shared_ptr<VLUndoLock>& undoLock,
    std::function<void(VLMergeRepositoryCommands&, const ErrorPtr&)> ranNothing)
{
    const auto weakSelf = weakController();
    const auto localChangesAtStop = std::make_shared<std::shared_ptr<VLGitPendingSnapshot>>();
    const auto ranNothingCalled = std::make_shared<bool>(false);
    controller().performAction(
        action,
        [weakSelf, info, action, localChangesAtStop, ranNothing, ranNothingCalled](const ErrorPtr& error) {
            const auto self = lockCommands(weakSelf);
            if (!self)
                return;
            if (error && !action->hasRunCommand() && ranNothing) {
                *ranNothingCalled = true;
                ranNothing(*self, error);
                return;
            }
            *localChangesAtStop = replaceLocalChangesAtStop(*info);
            if (error)
                self->presentError(error);
        },
        [weakSelf, localChangesAtStop, undoLock, ranNothingCalled](const ErrorPtr&) {
            const auto self = lockCommands(weakSelf);
            if (self && *localChangesAtStop)
                self->recordLocalChangesAtStop(*localChangesAtStop);
            if (self && !*ranNothingCalled)
                self->discardReturnSafeguard();
            // What ran nothing releases it once it has put everything back.
            if (undoLock && !*ranNothingCalled)
                undoLock->release();
        });
}

void VLMergeRepositoryCommands::abortMerge()
{
    VL_ASSERT_MAIN_THREAD();
    // Without a record nothing brings back what git's abort throws away: the staged changes
    // beside the conflicts. Named in a question first, save those that hold what the commit a
    // rebase stopped at brings: the abort keeps that commit in the branch.
    const VLGitWorkingTree& workingTree = repository()->workingTree();
    QList<QByteArray> staged;
    for (const VLGitWorkingTreeEntry& entry :
         workingTree.workingTreeEntries(VLGitWorkingTreeEntryCategory::Staged))
        if (!workingTree.workingTreeEntryForPath(VLGitWorkingTreeEntryCategory::Unmerged, entry.filePath()))
            staged.append(entry.filePath());
    if (staged.isEmpty() ||
        !std::dynamic_pointer_cast<VLGitActionSheetPresenter>(VLGitActionController::presenter()) ||
        records().mergeProcessInfoInProgressForRepository(repository())) {
        abortMerge(false);
        return;
    }
    const auto weakSelf = weakController();
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->stagedPathsLostByAbort(
            [weakSelf, staged](const QList<QByteArray>& lostPaths, const ErrorPtr& error) {
                MainQueue::async([weakSelf, staged, lostPaths, error] {
                    const auto self = lockCommands(weakSelf);
                    if (!self)
                        return;
                    // Unsure what is lost, the question names every staged change.
                    QStringList lost;
                    for (const QByteArray& path : staged)
                        if (error || lostPaths.contains(path))
                            lost.append(QString::fromUtf8(path));
                    if (lost.isEmpty())
                        self->abortMerge(false);
                    else
                        self->askToAbortLosingStagedChanges(lost);
                });
            });
}

void VLMergeRepositoryCommands::askToAbortLosingStagedChanges(const QStringList& lost)
{
    const auto sheetPresenter =
        std::dynamic_pointer_cast<VLGitActionSheetPresenter>(VLGitActionController::presenter());
    if (!sheetPresenter)
        return;
    const QString process = stoppedProcessName(repository()->workingTree());
    auto alert = std::make_unique<QMessageBox>();
    alert->setIcon(QMessageBox::Warning);
    alert->setText(localized("Are you sure you want to abort the %1?").arg(process));
    alert->setInformativeText(localized("Aborting puts back the state from before the %1 began. The staged "
                                        "changes to %2 will be lost. This cannot be undone.")
                                  .arg(process, lost.join(QStringLiteral(", "))));
    QPushButton* abortButton = alert->addButton(localized("Abort"), QMessageBox::DestructiveRole);
    alert->setDefaultButton(alert->addButton(localized("Cancel"), QMessageBox::RejectRole));
    QMessageBox* shown = alert.get();
    const auto weakSelf = weakController();
    sheetPresenter->presentAlertAsSheet(repository(), std::move(alert), [weakSelf, shown, abortButton](int) {
        if (const auto self = lockCommands(weakSelf); self && shown->clickedButton() == abortButton)
            self->abortMerge(false);
    });
}

void VLMergeRepositoryCommands::abortMerge(bool isRedo)
{
    VL_ASSERT_MAIN_THREAD();
    if (isRedo) {
        const auto undone = records().mergeProcessInfoForRepository(*repository());
        if (undone &&
            refusesStepOverStopEndedOutside(undone, localized("Redo %1").arg(abortUndoActionName(*undone))))
            return;
    }
    // A redo aborts the record its undo pushed back.
    const auto info = isRedo ? records().popMergeProcessInfoForRepository(*repository())
                             : records().mergeProcessInfoInProgressForRepository(repository());
    if (info && !isRedo)
        records().removeMergeProcessInfo(info, *repository());
    auto action = std::make_shared<VLGitAbortMergeAction>(repository());
    // The local changes the abort gives back, which Undo Abort must find as they were.
    const auto localChanges = std::make_shared<VLGitPendingSnapshot>();
    if (info) {
        // The stop's snapshot holds every change, also those staged beside the conflicts, which
        // the abort throws away: Undo Abort brings them back with the stop.
        invalidateMergeSequenceSteps(*info);
        if (!isRedo)
            storeSnapshotOfCurrentStep(info);
        action->setMergeProcessInfo(info);
        action->setUndoAction(registerAbortMergeUndo(info, localChanges));
    }
    const auto weakSelf = weakController();
    controller().performAction(
        action,
        [weakSelf, action, info, isRedo, localChanges](const ErrorPtr& error) {
            const auto self = lockCommands(weakSelf);
            if (!self)
                return;
            // Nothing brings back what the abort threw away, so no earlier step can be undone across it.
            if (!error && !info)
                self->removeAllUndoActions();
            if (!error)
                return;
            localChanges->settle(std::nullopt, error);
            // Still in progress: the record goes back on the stack.
            if (info)
                records().pushMergeProcessInfo(info, *self->repository());
            if (!isRedo)
                self->invalidateUndoActionOfFailedAction(*action);
            self->presentError(error);
        },
        [weakSelf, action, localChanges](const ErrorPtr&) {
            if (const auto self = lockCommands(weakSelf); self && !action->error())
                VLWorkingTreeRepositoryCommands::forController(self->controller())
                    .recordLocalChanges(localChanges);
        });
}

std::shared_ptr<VLUndoAction>
VLMergeRepositoryCommands::registerAbortMergeUndo(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                                  const std::shared_ptr<VLGitPendingSnapshot>& localChanges)
{
    auto undoAction = registerUndo([info, localChanges](VLMergeRepositoryCommands& commands) {
        commands.undoAbortMerge(info, localChanges);
    });
    setUndoActionName(abortUndoActionName(*info));
    return undoAction;
}

void VLMergeRepositoryCommands::undoAbortMerge(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                               const std::shared_ptr<VLGitPendingSnapshot>& localChanges)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(info, "mergeProcessInfo");
    // The abort left HEAD on the start: a commit made on top since is not replayed over.
    if (controller().refusesUndoStepOverMovedHEAD(info->targetCommitHash(),
                                                  VLGitRepositoryController::HEADPosition::AtCommit,
                                                  localized("the abort")))
        return;
    records().pushMergeProcessInfo(info, *repository());
    const auto redo = registerUndo([](VLMergeRepositoryCommands& commands) { commands.abortMerge(true); });
    // The replay stashes the local changes until the process ends: an edit made since the abort
    // would vanish with them, so the undo is refused while there is one.
    VLWorkingTreeRepositoryCommands::forController(controller())
        .checkLocalChangesSinceCommand(
            localChanges,
            [info, localChanges, redo](VLGitRepositoryController& controller, const ErrorPtr& refusal) {
                VLMergeRepositoryCommands& self = forController(controller);
                // Refused, or git refused to run the command again (no identity, say): nothing
                // changed, and the step stays to be undone once the way is clear.
                const auto keepUndo = [info, localChanges, redo](VLMergeRepositoryCommands& commands,
                                                                 const ErrorPtr& error) {
                    commands.invalidateUndoAction(redo);
                    records().removeMergeProcessInfo(info, *commands.repository());
                    commands.registerAbortMergeUndo(info, localChanges);
                    commands.presentError(error);
                };
                if (refusal) {
                    keepUndo(self, refusal);
                    return;
                }
                self.performReplayToStop(self.replayAction(info, info->currentSequenceStep()), info, nullptr,
                                         keepUndo);
            });
}
