#include "VLGitUndoRewriteAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitNotificationManager.h"
#include "VLGitRewriteManager.h"

VLGitUndoRewriteAction::VLGitUndoRewriteAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitWorkingCopyAction(repository)
{
    // `reset --keep` keeps the local changes itself and refuses where one would be lost. Changes a
    // replay stashed wait for the process to end, which this abort of its stop does: they come back.
    setActionOptions(VLGitWorkingCopyActionOptionApplyAutoStash);
}

VLGitUndoRewriteAction::~VLGitUndoRewriteAction() = default;

void VLGitUndoRewriteAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    actionWillPerformMainAction();
    m_manager = VLGitRewriteManager::managerWithRepository(repository());
    const auto self = std::static_pointer_cast<VLGitUndoRewriteAction>(shared_from_this());
    m_manager->undoRewrite(m_rewrite, m_originalHeadCommitHash, m_headCommitHash,
                           [self](const ErrorPtr& error) {
                               MainQueue::async([self, error] {
                                   if (error)
                                       self->actionDidFailToPerformMainActionWithError(error);
                                   else
                                       self->actionDidPerformMainAction();
                               });
                           });
}

void VLGitUndoRewriteAction::actionDidFinish()
{
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidFinishMergeNotification));
    VLGitWorkingCopyAction::actionDidFinish();
}

void VLGitUndoRewriteAction::actionDidAbortWithError(const ErrorPtr& error)
{
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidAbortWithError(error);
}
