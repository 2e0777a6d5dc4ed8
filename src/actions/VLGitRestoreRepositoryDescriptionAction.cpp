/*
 * Has the repository manager put the replaced description back, and ends through the handler
 * passed to it. Both endings are overridden to ask for a reload of the repository info before the
 * base class ends the action.
 */
#include "VLGitRestoreRepositoryDescriptionAction.h"

#include "Assert.h"
#include "VLGitRepositoryManager.h"

VLGitRestoreRepositoryDescriptionAction::VLGitRestoreRepositoryDescriptionAction(
    const std::shared_ptr<VLGitRepository>& repository,
    std::shared_ptr<const VLGitReplacedDescription> replaced)
    : VLGitAction(repository)
    , m_replaced(std::move(replaced))
{
}

void VLGitRestoreRepositoryDescriptionAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    repositoryManager().restoreUserDescription(m_replaced, repository(), actionEndingHandler());
}

void VLGitRestoreRepositoryDescriptionAction::actionDidFinish()
{
    setNeedsReloadRepositoryInfo(true);
    VLGitAction::actionDidFinish();
}

void VLGitRestoreRepositoryDescriptionAction::actionDidFailWithError(const ErrorPtr& error)
{
    // After a failure the file's state is not known here, so the info is read again as well.
    setNeedsReloadRepositoryInfo(true);
    VLGitAction::actionDidFailWithError(error);
}
