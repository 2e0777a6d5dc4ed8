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
    VL_PARAMETER_ASSERT(!m_branchRefName.isEmpty(), "branchRefName");
}

void VLGitRestoreUpstreamBranchAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto self = std::static_pointer_cast<VLGitRestoreUpstreamBranchAction>(shared_from_this());
    manager<VLGitBranchManager>().restoreUpstreamEntries(m_branchRefName, m_entries,
                                                         [self](const ErrorPtr& error) {
                                                             MainQueue::async([self, error] {
                                                                 if (error)
                                                                     self->actionDidFailWithError(error);
                                                                 else
                                                                     self->actionDidFinish();
                                                             });
                                                         });
}

void VLGitRestoreUpstreamBranchAction::actionDidFinish()
{
    setNeedsReloadBranches(true);
    VLGitAction::actionDidFinish();
}
