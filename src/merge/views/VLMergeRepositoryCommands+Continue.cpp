#include "VLMergeRepositoryCommands.h"

#include "Assert.h"
#include "VLGitAbortMergeAction.h"
#include "VLGitContinueMergeAction.h"
#include "VLGitErrors.h"
#include "VLGitMergeProcessInfo.h"
#include "VLGitMergeProcessInfoManager.h"
#include "VLGitReplayMergeSequenceAction.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

#include <QCoreApplication>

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

} // namespace

void VLMergeRepositoryCommands::continueMerge()
{
    VL_ASSERT_MAIN_THREAD();
    // A process begun outside Velto has no record: it goes on, without an undo step.
    const auto info = records().mergeProcessInfoForRepository(*repository());
    auto action = std::make_shared<VLGitContinueMergeAction>(repository());
    if (info) {
        controller().invalidateMergeSequenceSteps(*info);
        storeSnapshotOfCurrentStep(info);
        action->setCommitMessage(info->commitMessage());
        action->setUndoAction(
            registerUndo([info, message = info->commitMessage()](VLMergeRepositoryCommands& commands) {
                commands.undoContinueMerge(info, message);
            }));
        setUndoActionName(localized("Continue Merge"));
    }
    const auto weakSelf = weakController();
    controller().performAction(
        action,
        [weakSelf, info, action](const ErrorPtr& error) {
            const auto self = lockCommands(weakSelf);
            if (!self)
                return;
            if (error && !isStop(error)) {
                self->invalidateUndoActionOfFailedAction(*action);
                self->presentError(error);
                return;
            }
            // A stop at the next step is how a sequence goes on; the record follows at once.
            if (info && error)
                self->controller().addMergeSequenceStep(*info);
            else if (info)
                info->setFinalSequenceStep(info->currentSequenceStep());
        },
        [weakSelf, info, action](const ErrorPtr&) {
            const auto self = lockCommands(weakSelf);
            if (!self || !info || (action->error() && !isStop(action->error())))
                return;
            if (action->error())
                self->setConflictedFilePaths(info->steps().last());
            else
                info->setResultCommitHash(self->resultCommitHashOfAction(*action));
        });
}

void VLMergeRepositoryCommands::undoContinueMerge(const std::shared_ptr<VLGitMergeProcessInfo>& info,
                                                  const QString& commitMessage)
{
    VL_ASSERT_MAIN_THREAD();
    // Redone with the message it was committed with, whatever the composer shows by then.
    registerUndo([info, commitMessage](VLMergeRepositoryCommands& commands) {
        info->setCommitMessage(commitMessage);
        commands.continueMerge();
    });
    // Back to the stop the continue left, its resolution in place but not continued.
    const bool ended = info->finalSequenceStep() != 0;
    const qint64 targetStep = ended ? info->currentSequenceStep() : info->currentSequenceStep() - 1;
    const auto action = replayAction(info, targetStep);
    info->setCurrentSequenceStep(action->targetStep());
    info->setFinalSequenceStep(0);
    info->setResultCommitHash(QString());
    const auto weakSelf = weakController();
    performAction(action, [weakSelf](const ErrorPtr& error) {
        if (const auto self = lockCommands(weakSelf); self && error)
            self->presentError(error);
    });
}

void VLMergeRepositoryCommands::abortMerge()
{
    abortMerge(false);
}

void VLMergeRepositoryCommands::abortMerge(bool isRedo)
{
    VL_ASSERT_MAIN_THREAD();
    const auto info = records().popMergeProcessInfoForRepository(*repository());
    auto action = std::make_shared<VLGitAbortMergeAction>(repository());
    if (info) {
        controller().invalidateMergeSequenceSteps(*info);
        if (!isRedo)
            storeSnapshotOfCurrentStep(info);
        action->setMergeProcessInfo(info);
        action->setUndoAction(
            registerUndo([info](VLMergeRepositoryCommands& commands) { commands.undoAbortMerge(info); }));
        setUndoActionName(localized("Abort Merge"));
    }
    const auto weakSelf = weakController();
    performAction(action, [weakSelf, action, info, isRedo](const ErrorPtr& error) {
        const auto self = lockCommands(weakSelf);
        if (!self || !error)
            return;
        // Still in progress: the record goes back on the stack.
        if (info)
            records().pushMergeProcessInfo(info, *self->repository());
        if (!isRedo)
            self->invalidateUndoActionOfFailedAction(*action);
        self->presentError(error);
    });
}

void VLMergeRepositoryCommands::undoAbortMerge(const std::shared_ptr<VLGitMergeProcessInfo>& info)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(info, "mergeProcessInfo");
    records().pushMergeProcessInfo(info, *repository());
    registerUndo([](VLMergeRepositoryCommands& commands) { commands.abortMerge(true); });
    const auto action = replayAction(info, info->currentSequenceStep());
    const auto weakSelf = weakController();
    performAction(action, [weakSelf](const ErrorPtr& error) {
        if (const auto self = lockCommands(weakSelf); self && error)
            self->presentError(error);
    });
}
