#include "VLGitReplayMergeSequenceAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLAppErrors.h"
#include "VLGitCherryPickMergeProcessInfo.h"
#include "VLGitErrors.h"
#include "VLGitInteractiveRebaseMergeProcessInfo.h"
#include "VLGitMergeMergeProcessInfo.h"
#include "VLGitRebaseMergeProcessInfo.h"
#include "VLGitWorkingTreeManager.h"
#include "VLGitWorkingTreeSnapshot.h"

namespace {

bool isStop(const ErrorPtr& error)
{
    return error && VLGitErrors::isGitMergeConflictError(*error);
}

VLGitReplayMergeSequenceAction::InteractiveRebaseRunner& interactiveRebaseRunner()
{
    static VLGitReplayMergeSequenceAction::InteractiveRebaseRunner runner;
    return runner;
}

// Velto's refusal, not git's: no git ran, so there is no output to show.
ErrorPtr cannotRunAgainError()
{
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{QString::fromLatin1(ErrorFailureReasonKey),
          QStringLiteral("This history rewrite cannot be run again from its record.")}});
}

} // namespace

void VLGitReplayMergeSequenceAction::setInteractiveRebaseRunner(InteractiveRebaseRunner runner)
{
    VL_ASSERT_MAIN_THREAD();
    interactiveRebaseRunner() = std::move(runner);
}

VLGitReplayMergeSequenceAction::VLGitReplayMergeSequenceAction(
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitMergeCommandAction(repository, VLGitWorkingCopyUpdateAction::ContinueMerge, 0)
{
}

bool VLGitReplayMergeSequenceAction::createsLeaseValue() const
{
    // A rebase rewrites the branch: its tracked ref's position is the lease of a later push.
    return m_mergeProcessInfo &&
           (m_mergeProcessInfo->originalMethodType() == VLGitMergeMethodType::Rebase ||
            m_mergeProcessInfo->originalMethodType() == VLGitMergeMethodType::InteractiveRebase);
}

VLGitMergeCommandAction::Texts VLGitReplayMergeSequenceAction::texts() const
{
    return {QStringLiteral("Replaying merge…"), QStringLiteral("Replayed merge"),
            QStringLiteral("Finished replaying merge")};
}

VLGitReplayMergeSequenceAction::Handler VLGitReplayMergeSequenceAction::onMainQueue(
    std::function<void(VLGitReplayMergeSequenceAction&, const ErrorPtr&)> next)
{
    const std::weak_ptr<VLGitReplayMergeSequenceAction> weakSelf =
        std::static_pointer_cast<VLGitReplayMergeSequenceAction>(shared_from_this());
    return [weakSelf, next = std::move(next)](const ErrorPtr& error) {
        MainQueue::async([weakSelf, next, error] {
            if (const auto self = weakSelf.lock())
                next(*self, error);
        });
    };
}

void VLGitReplayMergeSequenceAction::performMainAction(Handler completionHandler)
{
    VL_PARAMETER_ASSERT(m_mergeProcessInfo, "mergeProcessInfo");
    VL_PARAMETER_ASSERT(m_targetStep <= m_mergeProcessInfo->steps().size(), "targetStep");
    // The replay starts where the undo (or the abort) left HEAD: on the result when the process made
    // one, else on its start. A commit made on top since refuses it rather than being reset away.
    const QString& resultCommitHash = m_mergeProcessInfo->resultCommitHash();
    workingTreeManager()->returnToCommit(
        m_mergeProcessInfo->targetCommitHash(),
        resultCommitHash.isEmpty() ? m_mergeProcessInfo->targetCommitHash() : resultCommitHash, false,
        onMainQueue([completionHandler](VLGitReplayMergeSequenceAction& self, const ErrorPtr& error) {
            if (error)
                completionHandler(error);
            else
                self.runCommand(completionHandler);
        }));
}

void VLGitReplayMergeSequenceAction::runCommand(Handler handler)
{
    VL_ASSERT_MAIN_THREAD();
    auto ran = onMainQueue([handler](VLGitReplayMergeSequenceAction& self, const ErrorPtr& error) {
        self.m_hasRunCommand = !error || isStop(error);
        if (error && !isStop(error))
            handler(error);
        else if (self.m_targetStep > 0 && (isStop(error) || self.stopsForTheUser(1)))
            self.replayStep(1, isStop(error), handler);
        else
            // A run without a stop has nothing to replay.
            handler(nullptr);
    });
    const auto manager = workingTreeManager();
    const VLGitMergeProcessInfo& info = *m_mergeProcessInfo;
    if (const auto* merge = dynamic_cast<const VLGitMergeMergeProcessInfo*>(&info)) {
        manager->mergeWithRevision(merge->sourceRefName(), unsigned(merge->options()), std::move(ran));
    } else if (const auto* rebase = dynamic_cast<const VLGitRebaseMergeProcessInfo*>(&info)) {
        manager->rebaseWithRevision(rebase->sourceRefName(), rebase->currentBaseRevision(),
                                    rebase->targetBaseRevision(), unsigned(rebase->options()),
                                    std::move(ran));
    } else if (const auto* pick = dynamic_cast<const VLGitCherryPickMergeProcessInfo*>(&info)) {
        if (info.originalMethodType() == VLGitMergeMethodType::Revert)
            manager->revertRevisions(pick->revisions(), unsigned(pick->mainline()), unsigned(pick->options()),
                                     std::move(ran));
        else
            manager->cherryPickRevisions(pick->revisions(), unsigned(pick->mainline()),
                                         unsigned(pick->options()), std::move(ran));
    } else if (const auto* rewrite = dynamic_cast<const VLGitInteractiveRebaseMergeProcessInfo*>(&info);
               rewrite && interactiveRebaseRunner()) {
        interactiveRebaseRunner()(repository(), *rewrite, std::move(ran));
    } else {
        handler(cannotRunAgainError());
    }
}

bool VLGitReplayMergeSequenceAction::stopsForTheUser(qint64 step) const
{
    // An edit stop ends the run without a conflict; the Continue that left it recorded HEAD there.
    return !m_mergeProcessInfo->steps().at(step - 1).headCommitHashWhenLeft().isEmpty();
}

void VLGitReplayMergeSequenceAction::replayStep(qint64 step, bool onConflicts, Handler handler)
{
    VL_ASSERT_MAIN_THREAD();
    const bool isLast = step == m_targetStep;
    const VLGitMergeSequenceStep& recorded = m_mergeProcessInfo->steps().at(step - 1);
    // HEAD as the user left the stop (an amend there is a commit the run again does not make, and a
    // commit made again differs in its date), so what goes on from here builds on the user's
    // commit. At a stop on conflicts the reset drops the conflicts, so only where the snapshot puts
    // the resolution back.
    if (!recorded.isSkipped() && !recorded.headCommitHashWhenLeft().isEmpty() &&
        (!isLast || m_appliesLastSnapshot) &&
        (!onConflicts || recorded.snapshot().canConvert<VLGitWorkingTreeSnapshot>())) {
        workingTreeManager()->returnToStopCommit(
            recorded.headCommitHashWhenLeft(), onConflicts,
            onMainQueue([step, handler](VLGitReplayMergeSequenceAction& self, const ErrorPtr& error) {
                if (error)
                    handler(error);
                else
                    self.restoreStepSnapshot(step, handler);
            }));
        return;
    }
    restoreStepSnapshot(step, std::move(handler));
}

void VLGitReplayMergeSequenceAction::restoreStepSnapshot(qint64 step, Handler handler)
{
    VL_ASSERT_MAIN_THREAD();
    const bool isLast = step == m_targetStep;
    const VLGitMergeSequenceStep& recorded = m_mergeProcessInfo->steps().at(step - 1);
    const QVariant snapshot = recorded.snapshot();
    // A skipped stop is passed over as it was: its resolution would be reset by the skip.
    if ((isLast && !m_appliesLastSnapshot) || (!isLast && recorded.isSkipped()) ||
        !snapshot.canConvert<VLGitWorkingTreeSnapshot>()) {
        continueAfterStep(step, std::move(handler));
        return;
    }
    // The stop's snapshot holds its changed paths; a conflict resolved as HEAD has it is
    // written from the restored index.
    workingTreeManager()->restoreSnapshot(
        snapshot.value<VLGitWorkingTreeSnapshot>(), true,
        onMainQueue([step, handler](VLGitReplayMergeSequenceAction& self, const ErrorPtr& error) {
            if (error)
                handler(error);
            else
                self.continueAfterStep(step, handler);
        }));
}

void VLGitReplayMergeSequenceAction::continueAfterStep(qint64 step, Handler handler)
{
    VL_ASSERT_MAIN_THREAD();
    if (step >= m_targetStep) {
        handler(nullptr);
        return;
    }
    auto next = onMainQueue([step, handler](VLGitReplayMergeSequenceAction& self, const ErrorPtr& error) {
        if (isStop(error) || (!error && self.stopsForTheUser(step + 1)))
            self.replayStep(step + 1, isStop(error), handler);
        else
            // Ended early (nothing more stopped), or failed: the replay ends here.
            handler(error);
    });
    if (m_mergeProcessInfo->steps().at(step - 1).isSkipped())
        workingTreeManager()->skipMergeStepWithCompletionHandler(std::move(next));
    else
        workingTreeManager()->continueMergeWithCompletionHandler(std::move(next));
}
