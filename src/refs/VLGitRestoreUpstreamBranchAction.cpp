/*
 * Has the branch manager write saved upstream entries back to a branch, ends on the main queue
 * with the outcome, and asks for a reload of the branches on success.
 */
#include "VLGitRestoreUpstreamBranchAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitBranchManager.h"

VLGitRestoreUpstreamBranchAction::VLGitRestoreUpstreamBranchAction(
    const std::shared_ptr<VLGitRepository>& repository, QString branchRefName,
    QList<std::pair<QString, QString>> entries)
    : VLGitAction(repository)
    , m_branchRefName(std::move(branchRefName))
    , m_entries(std::move(entries))
{
    // Tests the member, because the parameter has been moved from by now.
    VL_PARAMETER_ASSERT(!m_branchRefName.isEmpty(), "branchRefName");
}

void VLGitRestoreUpstreamBranchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // The ending handler is copied into the queued block, so it is still there when that block
    // runs later.
    manager<VLGitBranchManager>().restoreUpstreamEntries(
        m_branchRefName, m_entries, [end = actionEndingHandler()](const ErrorPtr& error) {
            MainQueue::async([end, error] { end(error); });
        });
}

void VLGitRestoreUpstreamBranchAction::actionDidFinish()
{
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFinish();
}
