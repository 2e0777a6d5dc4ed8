#include "VLGitRestoreBranchesAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitBranchManager.h"

VLGitRestoreBranchesAction::VLGitRestoreBranchesAction(const std::shared_ptr<VLGitRepository>& repository,
                                                       QList<VLGitBranchInfo> branchInfos)
    : VLGitAction(repository)
    , m_branchInfos(std::move(branchInfos))
{
    VL_PARAMETER_ASSERT(!m_branchInfos.isEmpty(), "branchInfos");
}

void VLGitRestoreBranchesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto self = std::static_pointer_cast<VLGitRestoreBranchesAction>(shared_from_this());
    // Pending(remotes): publishing a tracked remote branch that was deleted with its branch.
    manager<VLGitBranchManager>().restoreBranches(m_branchInfos, [self](const QStringList&,
                                                                        const ErrorPtr& error) {
        MainQueue::async([self, error] {
            if (error)
                self->actionDidFailWithError(error);
            else
                self->actionDidFinish();
        });
    });
}

void VLGitRestoreBranchesAction::actionDidFinish()
{
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFinish();
}

void VLGitRestoreBranchesAction::actionDidFailWithError(const ErrorPtr& error)
{
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFailWithError(error);
}
