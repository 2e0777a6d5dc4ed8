/*
 * Runs one step by handing it to the repository's working-tree manager, which reports the outcome
 * to a completion handler. The handler posts the ending to the main queue, and success and failure
 * both set the same reload flags.
 */
#include "VLGitMergeProcessAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitWorkingTreeManager.h"

VLGitMergeProcessAction::VLGitMergeProcessAction(const std::shared_ptr<VLGitRepository>& repository,
                                                 VLGitMergeProcessStep step)
    : VLGitAction(repository)
    , m_step(step)
{
}

void VLGitMergeProcessAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // Abort and Continue act on the process already in progress and pass no revisions on; the
    // other two steps need at least one.
    VL_PARAMETER_ASSERT(!m_revisions.isEmpty() || m_step == VLGitMergeProcessStep::Abort ||
                            m_step == VLGitMergeProcessStep::Continue,
                        "revisions");
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(repository());
    // The ending is posted to the main queue, so it runs there whichever thread the manager calls
    // the handler on.
    auto handler = [manager, ending = actionEndingHandler()](const ErrorPtr& error) {
        MainQueue::async([ending, error] { ending(error); });
    };
    switch (m_step) {
    case VLGitMergeProcessStep::CherryPick:
        manager->cherryPickRevisions(m_revisions, 0, 0, std::move(handler));
        break;
    case VLGitMergeProcessStep::Revert:
        manager->revertRevisions(m_revisions, 0, 0, std::move(handler));
        break;
    case VLGitMergeProcessStep::Abort:
        manager->abortMergeWithCompletionHandler(std::move(handler));
        break;
    case VLGitMergeProcessStep::Continue:
        manager->continueMergeWithCompletionHandler(std::move(handler));
        break;
    }
}

void VLGitMergeProcessAction::actionDidFinish()
{
    // Set before the base method, so that the flags are in place by the time it ends the action.
    setReloadFlags();
    VLGitAction::actionDidFinish();
}

void VLGitMergeProcessAction::actionDidFailWithError(const ErrorPtr& error)
{
    setReloadFlags();
    VLGitAction::actionDidFailWithError(error);
}

void VLGitMergeProcessAction::setReloadFlags()
{
    setNeedsReloadRepositoryInfo(true);
    setNeedsReloadBranches(true);
    setNeedsReloadWorkingTreeStatus(true);
}
