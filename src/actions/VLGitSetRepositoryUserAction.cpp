#include "VLGitSetRepositoryUserAction.h"

#include "VLGitRepositoryManager.h"

void VLGitSetRepositoryUserAction::main()
{
    repositoryManager().setUserName(m_userName, m_userEmail, m_userGPGKey, repository(),
                                    actionEndingHandler());
}

void VLGitSetRepositoryUserAction::actionDidFinish()
{
    setNeedsReloadRepositoryInfo(true);
    VLGitAction::actionDidFinish();
}

void VLGitSetRepositoryUserAction::actionDidFailWithError(const ErrorPtr& error)
{
    setNeedsReloadRepositoryInfo(true);
    VLGitAction::actionDidFailWithError(error);
}
