/*
 * Hands the recorded apply to the stash manager to revert, then ends the action on the main queue.
 * main starts the work and returns; the manager's callback later chooses between the two end
 * methods, which mark what has to be reloaded before passing on to the base class.
 */
#include "VLGitUndoApplyStashAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitStashManager.h"

VLGitUndoApplyStashAction::VLGitUndoApplyStashAction(const std::shared_ptr<VLGitRepository>& repository,
                                                     ZODivStashApplyRecord record, VLGitStashInfo stashInfo,
                                                     bool isStashDroppedByApply)
    : VLGitAction(repository)
    , m_record(std::move(record))
    , m_stashInfo(std::move(stashInfo))
    , m_isStashDroppedByApply(isStashDroppedByApply)
{
}

void VLGitUndoApplyStashAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // The callbacks hold this shared pointer, so the action lives until the revert has reported,
    // even if its owner lets go of it.
    const auto self = std::static_pointer_cast<VLGitUndoApplyStashAction>(shared_from_this());
    manager<VLGitStashManager>().revertStashApply(m_record, m_stashInfo, m_isStashDroppedByApply,
                                                  [self](const ErrorPtr& error) {
                                                      // Hops to the main queue so that the end methods run
                                                      // there whichever thread the manager calls back on.
                                                      MainQueue::async([self, error] {
                                                          if (error)
                                                              self->actionDidFailWithError(error);
                                                          else
                                                              self->actionDidFinish();
                                                      });
                                                  });
}

void VLGitUndoApplyStashAction::actionDidFinish()
{
    setNeedsReloadStashes(m_isStashDroppedByApply);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFinish();
}

void VLGitUndoApplyStashAction::actionDidFailWithError(const ErrorPtr& error)
{
    // The working tree status is reloaded after a failure too; the stashes are marked only on
    // success.
    setNeedsReloadWorkingTreeStatus(true);
    VLGitAction::actionDidFailWithError(error);
}
