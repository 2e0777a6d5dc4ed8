/*
 * Hands the description, with the object that receives the replaced one, to the repository manager
 * on the main thread; both endings mark the repository info for reload before the base class ends
 * the action.
 */
#include "VLGitSetRepositoryDescriptionAction.h"

#include "Assert.h"
#include "VLGitRepositoryManager.h"

void VLGitSetRepositoryDescriptionAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    repositoryManager().setUserDescription(m_repositoryDescription, repository(), actionEndingHandler(),
                                           m_replacedDescription);
}

void VLGitSetRepositoryDescriptionAction::actionDidFinish()
{
    setNeedsReloadRepositoryInfo(true);
    VLGitAction::actionDidFinish();
}

void VLGitSetRepositoryDescriptionAction::actionDidFailWithError(const ErrorPtr& error)
{
    setNeedsReloadRepositoryInfo(true);
    VLGitAction::actionDidFailWithError(error);
}
