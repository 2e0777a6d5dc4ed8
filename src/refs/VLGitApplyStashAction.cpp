/*
 * Hands a stash to the stash manager and turns the answer into the end of the action, on the main
 * thread. main() starts the apply, its callback moves to the main queue and stores the record, and
 * then one of the two ending methods sets the reload flags before passing on to the base class.
 */
#include "VLGitApplyStashAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitErrors.h"
#include "VLGitPendingAutoStashes.h"
#include "VLGitStashManager.h"

VLGitApplyStashAction::VLGitApplyStashAction(const std::shared_ptr<VLGitRepository>& repository,
                                             VLGitStashInfo stashInfo, unsigned options)
    : VLGitAction(repository)
    , m_stashInfo(std::move(stashInfo))
    , m_options(options)
{
}

void VLGitApplyStashAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // The callbacks hold this pointer, so the action is still there when the answer arrives.
    const auto self = std::static_pointer_cast<VLGitApplyStashAction>(shared_from_this());
    manager<VLGitStashManager>().applyStashRecordingUndo(
        m_stashInfo, m_options,
        [self](const std::optional<ZODivStashApplyRecord>& record, const ErrorPtr& error) {
            MainQueue::async([self, record, error] {
                // Stored before either ending runs, so appliedRecord() can be read by whoever
                // reacts to the end.
                self->m_appliedRecord = record;
                if (error)
                    self->actionDidFailWithError(error);
                else
                    self->actionDidFinish();
            });
        });
}

void VLGitApplyStashAction::actionDidFinish()
{
    withdrawPendingAutoStash();
    setNeedsReloadStashes(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFinish();
}

void VLGitApplyStashAction::actionDidFailWithError(const ErrorPtr& error)
{
    setNeedsReloadStashes(true);
    setNeedsReloadWorkingTreeStatus(true);
    if (error && VLGitErrors::isGitMergeConflictError(*error)) {
        // Set before the base class is called, because the null error passed to it no longer tells
        // of conflicts.
        m_hasConflicts = true;
        withdrawPendingAutoStash();
        VLGitAction::actionDidFailWithError(nullptr);
        return;
    }
    VLGitAction::actionDidFailWithError(error);
}

void VLGitApplyStashAction::withdrawPendingAutoStash() const
{
    // An auto-stash the user applied is back in the working copy: the next command must not put
    // it back a second time, nor pop it while the user may still need it as their copy.
    VLGitPendingAutoStashes::removeCommitHash(*repository(), m_stashInfo.commitHash);
}
