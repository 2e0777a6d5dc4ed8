/*
 * Starts a reset or its undo through the rewrite manager and brings the outcome back to the main
 * queue, where the action finishes or fails. setUndoneReset() has to be called before the action
 * runs to make it an undo. The two commit hashes and the snapshot serve both directions: they are
 * input for an undo and output of a reset, so the values read from a finished reset can be given
 * to the action that undoes it.
 */
#include "VLGitResetRevisionAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitNotificationManager.h"
#include "VLGitRewriteManager.h"

VLGitResetRevisionAction::VLGitResetRevisionAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitWorkingCopyAction(repository)
{
    // The operation keeps what a reset would drop in its own snapshot: no auto-stash is asked for.
    setActionOptions(0);
}

VLGitResetRevisionAction::~VLGitResetRevisionAction() = default;

void VLGitResetRevisionAction::setUndoneReset(const QString& originalHeadCommitHash,
                                              const QString& headCommitHash,
                                              const std::optional<ZODivWorkingTreeSnapshot>& snapshot)
{
    m_undoes = true;
    m_originalHeadCommitHash = originalHeadCommitHash;
    m_headCommitHash = headCommitHash;
    m_snapshot = snapshot;
}

void VLGitResetRevisionAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    actionWillPerformMainAction();
    // Held in a member so that the manager stays alive after main() returns, while its callback is
    // still pending.
    m_manager = VLGitRewriteManager::managerWithRepository(repository());
    // The callbacks capture this shared pointer, which keeps the action alive until the outcome
    // has been delivered.
    const auto self = std::static_pointer_cast<VLGitResetRevisionAction>(shared_from_this());
    if (m_undoes) {
        m_manager->undoReset(m_originalHeadCommitHash, m_headCommitHash, m_snapshot,
                             [self](const ErrorPtr& error) {
                                 // The outcome is always handled in a later turn of the main
                                 // queue, whichever thread the callback arrives on.
                                 MainQueue::async([self, error] {
                                     if (error)
                                         self->actionDidFailToPerformMainActionWithError(error);
                                     else
                                         self->actionDidPerformMainAction();
                                 });
                             });
        return;
    }
    m_manager->resetToRevision(
        m_revision, m_resetMode, m_expectedHeadCommitHash,
        [self](const QString& originalHeadCommitHash, const QString& headCommitHash,
               const std::optional<ZODivWorkingTreeSnapshot>& snapshot, const ErrorPtr& error) {
            MainQueue::async([self, originalHeadCommitHash, headCommitHash, snapshot, error] {
                // Stored before the action is told of the outcome, so that code run by its
                // finishing already reads the new values. A failed reset stores what it was handed
                // too.
                self->m_originalHeadCommitHash = originalHeadCommitHash;
                self->m_headCommitHash = headCommitHash;
                self->m_snapshot = snapshot;
                if (error)
                    self->actionDidFailToPerformMainActionWithError(error);
                else
                    self->actionDidPerformMainAction();
            });
        });
}

void VLGitResetRevisionAction::actionDidFinish()
{
    // The flags are set before the base method runs, so that they are in place for whatever it
    // does at the end.
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidFinish();
}

void VLGitResetRevisionAction::actionDidAbortWithError(const ErrorPtr& error)
{
    // A failed action asks for the same reloads, so that the views show the repository as it now
    // stands.
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
    VLGitWorkingCopyAction::actionDidAbortWithError(error);
}
