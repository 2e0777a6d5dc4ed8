#include "VLGitSetRepositoryUserAction.h"

#include "VLGitRepositoryManager.h"

void VLGitSetRepositoryUserAction::main()
{
    // The handler keeps the action alive until the manager has answered on the main queue.
    const auto self = shared_from_this();
    repositoryManager().setUserName(m_userName, m_userEmail, m_userGPGKey, repository(),
                                    [this, self](const ErrorPtr& error) {
                                        if (error)
                                            actionDidFailWithError(error);
                                        else
                                            actionDidFinish();
                                    });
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
