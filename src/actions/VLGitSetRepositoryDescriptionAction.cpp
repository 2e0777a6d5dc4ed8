#include "VLGitSetRepositoryDescriptionAction.h"

#include "Assert.h"
#include "VLGitRepositoryManager.h"

void VLGitSetRepositoryDescriptionAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr error;
    // Waits for the repository's queue to run the description operation.
    if (repositoryManager().setUserDescription(m_repositoryDescription, repository(), &error))
        actionDidFinish();
    else
        actionDidFailWithError(error);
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
