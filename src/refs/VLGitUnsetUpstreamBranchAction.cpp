/*
 * Asks the branch manager to remove a branch's upstream settings and publishes the removed entries
 * through a shared list. main only starts the work; its callback moves to the main queue, fills
 * the list and then ends the action.
 */
#include "VLGitUnsetUpstreamBranchAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitBranchManager.h"

VLGitUnsetUpstreamBranchAction::VLGitUnsetUpstreamBranchAction(
    const std::shared_ptr<VLGitRepository>& repository, QString branchRefName)
    : VLGitAction(repository)
    , m_branchRefName(std::move(branchRefName))
{
    VL_PARAMETER_ASSERT(!m_branchRefName.isEmpty(), "branchRefName");
}

void VLGitUnsetUpstreamBranchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto self = std::static_pointer_cast<VLGitUnsetUpstreamBranchAction>(shared_from_this());
    manager<VLGitBranchManager>().unsetUpstreamForBranchWithRefName(
        m_branchRefName,
        [self](const QList<std::pair<QString, QString>>& removedEntries, const ErrorPtr& error) {
            // The list is filled before either end method runs, on failure too, so whoever holds
            // the shared pointer can read it once the action ends.
            MainQueue::async([self, removedEntries, error] {
                *self->m_removedEntries = removedEntries;
                if (error)
                    self->actionDidFailWithError(error);
                else
                    self->actionDidFinish();
            });
        });
}

void VLGitUnsetUpstreamBranchAction::actionDidFinish()
{
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFinish();
}
