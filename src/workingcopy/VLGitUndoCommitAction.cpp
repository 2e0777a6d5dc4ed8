/*
 * Undoes a commit as a reset of the working copy. main() announces the main action, lets the
 * manager undo the commit, and reports success or failure from the main queue.
 */
#include "VLGitUndoCommitAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitWorkingTreeManager.h"

VLGitUndoCommitAction::VLGitUndoCommitAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitWorkingCopyAction(repository)
{
    // The changes stay where they are: nothing to stash, no submodule to move.
    setActionOptions(0);
    setUpdateAction(qint64(VLGitWorkingCopyUpdateAction::Reset));
}

VLGitUndoCommitAction::~VLGitUndoCommitAction() = default;

void VLGitUndoCommitAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    actionWillPerformMainAction();
    m_workingTreeManager = VLGitWorkingTreeManager::managerWithRepository(repository());
    // The completion holds the action, which in turn holds the manager, so both live until the
    // result is handled.
    const auto self = std::static_pointer_cast<VLGitUndoCommitAction>(shared_from_this());
    m_workingTreeManager->undoCommit(m_commitHash, m_parentCommitHash, [self](const ErrorPtr& error) {
        MainQueue::async([self, error] {
            if (error)
                self->actionDidFailToPerformMainActionWithError(error);
            else
                self->actionDidPerformMainAction();
        });
    });
}

void VLGitUndoCommitAction::actionDidFinish()
{
    // The branch now points at the parent and the commit's changes are staged: both views are out
    // of date.
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidFinish();
}

void VLGitUndoCommitAction::actionDidAbortWithError(const ErrorPtr& error)
{
    // A refusal can mean that HEAD moved elsewhere, so an abort reloads as well.
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidAbortWithError(error);
}
