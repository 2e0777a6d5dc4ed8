#include "VLMergeRepositoryCommands.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitApplyRevisionsAction.h"
#include "VLGitBranch.h"
#include "VLGitCherryPickMergeProcessInfo.h"
#include "VLGitErrors.h"
#include "VLGitHistoryManager.h"
#include "VLGitMergeAction.h"
#include "VLGitMergeCommandAction.h"
#include "VLGitMergeMergeProcessInfo.h"
#include "VLGitMergeProcessInfoManager.h"
#include "VLGitPendingSnapshot.h"
#include "VLGitRebaseAction.h"
#include "VLGitRebaseMergeProcessInfo.h"
#include "VLGitReplayMergeSequenceAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryDescriptor.h"
#include "VLGitRestoreEntriesAction.h"
#include "VLGitReturnToCommitAction.h"
#include "VLGitRevertMergeProcessInfo.h"
#include "VLGitWorkingCopyAction.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeSnapshot.h"
#include "VLRepositoryUIController.h"
#include "VLRewriteWarningAlert.h"
#include "VLUndoController.h"
#include "VLUndoLock.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include <QCoreApplication>
#include <QSet>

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

// The first answer to the stash question stays the record's.
void rememberAutoStashAnswer(VLGitMergeProcessInfo& info, const VLGitAction& action)
{
    const auto* workingCopyAction = dynamic_cast<const VLGitWorkingCopyAction*>(&action);
    if (!info.autoStashAnswer() && workingCopyAction)
        info.setAutoStashAnswer(workingCopyAction->autoStashAnswer());
}

// A cherry-pick or revert that does not commit ends with nothing in progress for git to abort.
const VLGitCherryPickMergeProcessInfo* uncommittedApply(const VLGitMergeProcessInfo& info)
{
    const auto* pick = dynamic_cast<const VLGitCherryPickMergeProcessInfo*>(&info);
    return pick && (pick->options() & 1) ? pick : nullptr;
}

// The command went through and only what came after it failed (local changes put back with
// conflicts, or left on the stash list): what it did stays, and so does its undo step.
bool wentThroughBeforeFailing(const VLGitAction& action)
{
    return VLGitWorkingCopyAction::hasPerformedMainAction(action);
}

// Not committing, it is undone from what it left, also when the changes stayed stashed: only a stop
// or a failure of the apply itself leaves that unsettled.
ErrorPtr errorUnsettlingTheApply(const ErrorPtr& error, const VLGitAction& action)
{
    return isStop(error) || !wentThroughBeforeFailing(action) ? error : nullptr;
}

} // namespace

void VLMergeRepositoryCommands::mergeWithRevision(const QString& revision, quint64 options)
{
    auto info = std::make_shared<VLGitMergeMergeProcessInfo>();
    info->setSourceRefName(revision);
    info->setOptions(options);
    auto action = std::make_shared<VLGitMergeAction>(repository());
    action->setRevision(revision);
    action->setOptions(options);
    startMergeProcess(info, action, localized("Merge"));
}

void VLMergeRepositoryCommands::rebaseWithRevision(const QString& revision, quint64 options)
{
    confirmRebase(QStringLiteral("HEAD"), revision, options,
                  [revision, options](VLMergeRepositoryCommands& self) {
                      auto info = std::make_shared<VLGitRebaseMergeProcessInfo>();
                      info->setSourceRefName(revision);
                      info->setOptions(options);
                      auto action = std::make_shared<VLGitRebaseAction>(self.repository());
                      action->setRevision(revision);
                      action->setOptions(options);
                      self.startMergeProcess(info, action, localized("Rebase"));
                  });
}

void VLMergeRepositoryCommands::rebaseRevision(const QString& revision, const QString& currentBaseRevision,
                                               const QString& targetBaseRevision, quint64 options)
{
    confirmRebase(
        revision, currentBaseRevision, options,
        [revision, currentBaseRevision, targetBaseRevision, options](VLMergeRepositoryCommands& self) {
            self.startRebaseOnto(revision, currentBaseRevision, targetBaseRevision, options);
        });
}

void VLMergeRepositoryCommands::confirmRebase(const QString& revision, const QString& upstream,
                                              quint64 options,
                                              std::function<void(VLMergeRepositoryCommands&)> start)
{
    VL_ASSERT_MAIN_THREAD();
    const auto weakSelf = weakController();
    VLGitHistoryManager::managerWithRepository(repository())
        ->validateRebase(
            revision, upstream, options & 2,
            [weakSelf, start = std::move(start)](const ErrorPtr& validationError, const ErrorPtr& error) {
                MainQueue::async([weakSelf, start, validationError, error] {
                    const auto self = lockCommands(weakSelf);
                    if (!self)
                        return;
                    // A check that cannot run says why, and nothing is rebased.
                    if (error) {
                        self->presentError(error);
                        return;
                    }
                    if (!validationError) {
                        start(*self);
                        return;
                    }
                    if (self->repositoryWindow())
                        VLRewriteWarningAlert::present(self->repositoryWindow(), *validationError,
                                                       VLRewriteWarningAlert::Command::Rebase,
                                                       localized("Rebase"),
                                                       [weakSelf, start](bool confirmed) {
                                                           const auto confirmedSelf = lockCommands(weakSelf);
                                                           if (confirmedSelf && confirmed)
                                                               start(*confirmedSelf);
                                                       });
                });
            });
}

void VLMergeRepositoryCommands::startRebaseOnto(const QString& revision, const QString& currentBaseRevision,
                                                const QString& targetBaseRevision, quint64 options)
{
    auto info = std::make_shared<VLGitRebaseMergeProcessInfo>();
    info->setSourceRefName(revision);
    info->setCurrentBaseRevision(currentBaseRevision);
    info->setTargetBaseRevision(targetBaseRevision);
    info->setOptions(options | 4);
    auto action = std::make_shared<VLGitRebaseAction>(repository());
    action->setRevision(revision);
    action->setCurrentBaseRevision(currentBaseRevision);
    action->setTargetBaseRevision(targetBaseRevision);
    action->setOptions(options | 4);
    startMergeProcess(info, action, localized("Rebase Onto"));
}

void VLMergeRepositoryCommands::cherryPickRevisions(const QStringList& revisions, quint64 mainline,
                                                    quint64 options)
{
    auto info = std::make_shared<VLGitCherryPickMergeProcessInfo>();
    info->setRevisions(revisions);
    info->setMainline(mainline);
    info->setOptions(options);
    auto action = std::make_shared<VLGitApplyRevisionsAction>(repository(),
                                                              VLGitApplyRevisionsAction::Kind::CherryPick);
    action->setRevisions(revisions);
    action->setMainline(mainline);
    action->setOptions(options);
    startMergeProcess(info, action,
                      revisions.size() == 1 ? localized("Cherry-Pick Revision")
                                            : localized("Cherry-Pick Revisions"));
}

void VLMergeRepositoryCommands::revertRevisions(const QStringList& revisions, quint64 mainline,
                                                quint64 options)
{
    auto info = std::make_shared<VLGitRevertMergeProcessInfo>();
    info->setRevisions(revisions);
    info->setMainline(mainline);
    info->setOptions(options);
    auto action =
        std::make_shared<VLGitApplyRevisionsAction>(repository(), VLGitApplyRevisionsAction::Kind::Revert);
    action->setRevisions(revisions);
    action->setMainline(mainline);
    action->setOptions(options);
    startMergeProcess(info, action,
                      revisions.size() == 1 ? localized("Revert Revision") : localized("Revert Revisions"));
}

void VLMergeRepositoryCommands::startMergeProcess(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                                  const std::shared_ptr<VLGitAction>& action,
                                                  const QString& name)
{
    VL_ASSERT_MAIN_THREAD();
    const auto head = repository()->headBranch();
    info->setTargetHEADRefName(head && !head->isDetached() ? head->refName() : QString());
    info->setTargetCommitHash(headCommitHash());
    // An unborn HEAD has no commit to go back to: the command runs without an undo step.
    std::shared_ptr<VLGitPendingSnapshot> before;
    std::shared_ptr<VLUndoLock> undoLock;
    if (!info->targetCommitHash().isEmpty()) {
        records().pushMergeProcessInfo(info, *repository());
        before = snapshotBeforeUncommittedApply(*info);
        action->setUndoAction(registerMergeProcessUndo(info, name));
        // The step is whole only once the reload has shown where the command ended: before it an
        // undo has no result commit to refuse over, and would reset commits made on top.
        undoLock = std::make_shared<VLUndoLock>(repository());
    }
    const auto weakSelf = weakController();
    controller().performAction(
        action,
        [weakSelf, info, action, before](const ErrorPtr& error) {
            const auto self = lockCommands(weakSelf);
            if (!self)
                return;
            // The window's branches may not show yet a commit made outside just before: git's own
            // start is what the undo goes back to, or it would drop that commit.
            if (const auto* command = dynamic_cast<const VLGitMergeCommandAction*>(action.get());
                command && !command->headCommitHashBeforeMainAction().isEmpty() &&
                !info->targetCommitHash().isEmpty())
                info->setTargetCommitHash(command->headCommitHashBeforeMainAction());
            rememberAutoStashAnswer(*info, *action);
            if (before)
                self->recordUncommittedApply(info, before, errorUnsettlingTheApply(error, *action));
            if (!error)
                return;
            // The step exists from the stop on, before the reload shows it.
            if (isStop(error)) {
                self->addMergeSequenceStep(*info);
                return;
            }
            // Undo refuses while conflicts the local changes brought are there.
            if (wentThroughBeforeFailing(*action))
                self->showWorkingCopy();
            // Whether a failure left git's process in progress, the reload that ends the command
            // shows (see startedMergeProcessDidEnd).
            self->presentError(self->signingErrorSayingWhy(error));
        },
        [weakSelf, info, action, undoLock](const ErrorPtr&) {
            if (const auto self = lockCommands(weakSelf))
                self->startedMergeProcessDidEnd(info, *action);
            if (undoLock)
                undoLock->release();
        });
}

void VLMergeRepositoryCommands::startedMergeProcessDidEnd(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                                          const VLGitAction& action)
{
    const bool isFailure = action.error() && !isStop(action.error()) && !wentThroughBeforeFailing(action);
    // A failure that left no process has nothing to undo. One that left it in progress (a hook
    // refused git's commit) is a stop as any other: Abort ends it, and its undo step stays.
    if (isFailure && !repository()->workingTree().isMerging()) {
        records().removeMergeProcessInfo(info, *repository());
        if (action.undoAction())
            invalidateUndoAction(action.undoAction());
        return;
    }
    if (!repository()->workingTree().isMerging()) {
        info->setResultCommitHash(resultCommitHashOfAction(action));
        return;
    }
    // A merge that commits nothing stops without conflicts.
    if (info->steps().isEmpty())
        addMergeSequenceStep(*info);
    else
        setConflictedFilePaths(info->steps().last());
    showWorkingCopy();
}

std::shared_ptr<VLUndoAction>
VLMergeRepositoryCommands::registerMergeProcessUndo(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                                    const QString& name)
{
    auto undoAction = registerUndo(
        [info, name](VLMergeRepositoryCommands& commands) { commands.undoMergeProcess(info, name); });
    setUndoActionName(name);
    return undoAction;
}

void VLMergeRepositoryCommands::undoMergeProcess(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                                 const QString& name)
{
    VL_ASSERT_MAIN_THREAD();
    if (refusesStepOverStopEndedOutside(info, localized("Undo %1").arg(name)))
        return;
    // Commits already pushed come back with the next pull: the user decides knowing that.
    if (!repository()->workingTree().isMerging() &&
        controller().asksBeforeUndoTakesAwayPushedCommits(info->targetCommitHash(), info->resultCommitHash(),
                                                          name))
        return;
    records().removeMergeProcessInfo(info, *repository());
    if (const auto result = uncommittedApplyResult(*info);
        result && result->state() != VLGitPendingSnapshot::State::Failed &&
        !repository()->workingTree().isMerging() && headCommitHash() == info->targetCommitHash()) {
        undoUncommittedApply(info, name, result);
        return;
    }
    if (repository()->workingTree().isMerging())
        storeSnapshotOfCurrentStep(info);
    const auto redo = registerUndo(
        [info, name](VLMergeRepositoryCommands& commands) { commands.redoMergeProcess(info, name); });
    auto action = std::make_shared<VLGitReturnToCommitAction>(repository());
    action->setTargetCommitHash(info->targetCommitHash());
    action->setResultCommitHash(info->resultCommitHash());
    const auto weakSelf = weakController();
    performAction(action, [weakSelf, info, name, redo](const ErrorPtr& error) {
        const auto self = lockCommands(weakSelf);
        if (!self || !error)
            return;
        // Refused (HEAD moved on, or local changes in the way): nothing changed, so the step stays
        // to be undone once the way is clear.
        self->invalidateUndoAction(redo);
        records().pushMergeProcessInfo(info, *self->repository());
        self->registerMergeProcessUndo(info, name);
        self->presentError(error);
    });
}

void VLMergeRepositoryCommands::redoMergeProcess(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                                 const QString& name)
{
    VL_ASSERT_MAIN_THREAD();
    // The undo left HEAD on the start: a commit made on top since is not replayed over.
    if (controller().refusesUndoStepOverMovedHEAD(info->targetCommitHash(),
                                                  VLGitRepositoryController::HEADPosition::AtCommit,
                                                  localized("the undo")))
        return;
    records().pushMergeProcessInfo(info, *repository());
    info->setSnapshotBeforeCommand(QVariant());
    const auto before = snapshotBeforeUncommittedApply(*info);
    // Back to the stop the undo left, with the resolution made there.
    const auto action = replayAction(info, info->currentSequenceStep());
    action->setUndoAction(registerMergeProcessUndo(info, name));
    // As for the command itself: its undo waits for the reload that completes the step.
    const auto undoLock = std::make_shared<VLUndoLock>(repository());
    const auto weakSelf = weakController();
    controller().performAction(
        action,
        [weakSelf, info, action, before](const ErrorPtr& error) {
            const auto self = lockCommands(weakSelf);
            if (!self)
                return;
            rememberAutoStashAnswer(*info, *action);
            if (before)
                self->recordUncommittedApply(info, before, errorUnsettlingTheApply(error, *action));
            if (!error)
                return;
            if (wentThroughBeforeFailing(*action))
                self->showWorkingCopy();
            self->presentError(self->signingErrorSayingWhy(error));
        },
        [weakSelf, info, action, undoLock](const ErrorPtr&) {
            if (const auto self = lockCommands(weakSelf))
                self->startedMergeProcessDidEnd(info, *action);
            undoLock->release();
        });
}

std::shared_ptr<VLGitReplayMergeSequenceAction>
VLMergeRepositoryCommands::replayAction(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                        qint64 targetStep) const
{
    // Run again, git writes the merge's state anew: the stop it comes back to is the record's.
    info->setMergeStop(std::nullopt);
    auto action = std::make_shared<VLGitReplayMergeSequenceAction>(repository());
    action->setMergeProcessInfo(info->copy());
    action->setTargetStep(std::clamp<qint64>(targetStep, 0, info->steps().size()));
    action->setAppliesLastSnapshot(true);
    if (!repository()->workingTree().isMerging())
        action->setActionOptions(VLGitWorkingCopyActionOptionSaveAutoStash |
                                 VLGitWorkingCopyActionOptionApplyAutoStash);
    // Run again, the command stashes (or not) as the user chose the first time, without asking.
    action->setAutoStashAnswer(info->autoStashAnswer());
    return action;
}

std::shared_ptr<VLGitPendingSnapshot>
VLMergeRepositoryCommands::snapshotBeforeUncommittedApply(VLGitMergeProcessInfo& info) const
{
    const VLGitCherryPickMergeProcessInfo* pick = uncommittedApply(info);
    if (!pick)
        return nullptr;
    info.setSnapshotBeforeCommand(QVariant::fromValue(std::make_shared<VLGitPendingSnapshot>()));
    return VLGitPendingSnapshot::snapshotForApplyingRevisions(
        repository(), repository()->workingTree().allChangedWorkingTreeEntries(), pick->revisions(),
        unsigned(pick->mainline()), false);
}

std::shared_ptr<VLGitPendingSnapshot>
VLMergeRepositoryCommands::uncommittedApplyResult(const VLGitMergeProcessInfo& info)
{
    return info.snapshotBeforeCommand().value<std::shared_ptr<VLGitPendingSnapshot>>();
}

void VLMergeRepositoryCommands::recordUncommittedApply(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                                       const std::shared_ptr<VLGitPendingSnapshot>& before,
                                                       const ErrorPtr& error) const
{
    const auto result = uncommittedApplyResult(*info);
    if (!result)
        return;
    // Stopped on conflicts, it is undone as any stop is; failed, there is nothing to undo.
    if (error) {
        result->settle(std::nullopt, error);
        return;
    }
    const auto repository = this->repository();
    before->whenSettled([repository, result](const VLGitPendingSnapshot& settled) {
        if (!settled.snapshot()) {
            result->settle(std::nullopt, settled.error());
            return;
        }
        // What the command left in the same paths, taken now, behind its own operation.
        const VLGitWorkingTreeSnapshot snapshot = *settled.snapshot();
        const auto descriptor =
            std::make_shared<const VLGitRepositoryDescriptor>(repository->repositoryDescriptor());
        QList<VLGitWorkingTreeEntry> entries;
        for (const QByteArray& path : snapshot.filePaths())
            entries.append(VLGitWorkingTreeEntry(descriptor, path));
        VLGitPendingSnapshot::snapshotForEntries(repository, entries, false)
            ->whenSettled([result, snapshot](const VLGitPendingSnapshot& after) {
                if (!after.snapshot()) {
                    result->settle(std::nullopt, after.error());
                    return;
                }
                VLGitWorkingTreeSnapshot checked = snapshot;
                checked.setFilesAfterCommand(after.snapshot()->gitSnapshot());
                result->settle(checked, nullptr);
            });
    });
}

void VLMergeRepositoryCommands::undoUncommittedApply(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                                     const QString& name,
                                                     const std::shared_ptr<VLGitPendingSnapshot>& result)
{
    const auto redo = registerUndo(
        [info, name](VLMergeRepositoryCommands& commands) { commands.redoMergeProcess(info, name); });
    // Nothing was committed and nothing is in progress: the index and the files go back as they
    // were, unless one of the files holds something else since, which is refused. An undo asked
    // for while the command's own snapshots are still on their way waits for them.
    const auto weakSelf = weakController();
    const auto refused = [weakSelf, info, name, redo](const ErrorPtr& error) {
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        self->invalidateUndoAction(redo);
        records().pushMergeProcessInfo(info, *self->repository());
        self->registerMergeProcessUndo(info, name);
        self->presentError(error);
    };
    result->whenSettled([weakSelf, refused](const VLGitPendingSnapshot& settled) {
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        if (!settled.snapshot()) {
            refused(settled.error());
            return;
        }
        auto action = std::make_shared<VLGitRestoreEntriesAction>(self->repository());
        action->setSnapshot(*settled.snapshot());
        self->performAction(action, [refused](const ErrorPtr& error) {
            if (error)
                refused(error);
        });
    });
}

std::shared_ptr<VLGitPendingSnapshot>
VLMergeRepositoryCommands::replaceLocalChangesAtStop(VLGitMergeProcessInfo& info)
{
    const auto localChanges = std::make_shared<VLGitPendingSnapshot>();
    info.setLocalChangesAtStop(QVariant::fromValue(localChanges));
    return localChanges;
}

void VLMergeRepositoryCommands::recordLocalChangesAtStop(
    const std::shared_ptr<VLGitPendingSnapshot>& localChanges) const
{
    if (repository()->workingTree().isMerging())
        VLWorkingTreeRepositoryCommands::forController(controller()).recordLocalChanges(localChanges);
    else
        localChanges->settle(std::nullopt, nullptr);
}

void VLMergeRepositoryCommands::setConflictedFilePaths(VLGitMergeSequenceStep& step) const
{
    QList<QByteArray> paths;
    for (const VLGitWorkingTreeEntry& entry : repository()->workingTree().allUnmergedWorkingTreeEntries())
        paths.append(entry.filePath());
    step.setConflictedFilePaths(paths);
}

void VLMergeRepositoryCommands::storeSnapshotOfCurrentStep(
    const std::shared_ptr<VLGitMergeProcessInfo>& info) const
{
    const qint64 current = info->currentSequenceStep();
    if (current < 1 || current > info->steps().size())
        return;
    const VLGitWorkingTree& workingTree = repository()->workingTree();
    QList<VLGitWorkingTreeEntry> entries = workingTree.allChangedWorkingTreeEntries();
    QSet<QByteArray> paths;
    for (const VLGitWorkingTreeEntry& entry : entries)
        paths.insert(entry.filePath());
    const auto descriptor =
        std::make_shared<const VLGitRepositoryDescriptor>(repository()->repositoryDescriptor());
    for (const QByteArray& path : info->steps().at(current - 1).conflictedFilePaths())
        if (!paths.contains(path))
            entries.append(VLGitWorkingTreeEntry(descriptor, path));
    const std::weak_ptr<VLGitMergeProcessInfo> weakInfo = info;
    VLGitPendingSnapshot::snapshotForEntries(repository(), entries, false)
        ->whenSettled([weakInfo, current](const VLGitPendingSnapshot& settled) {
            const auto info = weakInfo.lock();
            // A failed snapshot leaves the step as it was: a replay then stops there unresolved.
            if (info && settled.snapshot() && current <= info->steps().size())
                info->steps()[current - 1].setSnapshot(QVariant::fromValue(*settled.snapshot()));
        });
}

QString VLMergeRepositoryCommands::headCommitHash() const
{
    const auto head = repository()->headBranch();
    return head ? head->commitHash() : QString();
}

QString VLMergeRepositoryCommands::resultCommitHashOfAction(const VLGitAction& action) const
{
    const auto* command = dynamic_cast<const VLGitMergeCommandAction*>(&action);
    return command && !command->headCommitHashAfterMainAction().isEmpty()
               ? command->headCommitHashAfterMainAction()
               : headCommitHash();
}

void VLMergeRepositoryCommands::removeAllUndoActions() const
{
    if (VLUndoController* undo = controller().undoController())
        undo->removeAllUndoActions();
}

void VLMergeRepositoryCommands::showWorkingCopy() const
{
    VLRepositoryUIController::sharedControllerForRepository(repository())->showWorkingCopy();
}
