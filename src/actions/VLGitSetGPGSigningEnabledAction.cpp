#include "VLGitSetGPGSigningEnabledAction.h"

#include "VLGitRepositoryManager.h"

void VLGitSetGPGSigningEnabledAction::main()
{
    // The handler keeps the action alive until the manager has answered on the main queue.
    const auto self = shared_from_this();
    repositoryManager().setGPGSigningEnabled(m_gpgSigningEnabled, repository(),
                                             [this, self](const ErrorPtr& error) {
                                                 if (error)
                                                     actionDidFailWithError(error);
                                                 else
                                                     actionDidFinish();
                                             });
}

void VLGitSetGPGSigningEnabledAction::actionDidFinish()
{
    setNeedsReloadRepositoryInfo(true);
    VLGitAction::actionDidFinish();
}

void VLGitSetGPGSigningEnabledAction::actionDidFailWithError(const ErrorPtr& error)
{
    setNeedsReloadRepositoryInfo(true);
    VLGitAction::actionDidFailWithError(error);
}
