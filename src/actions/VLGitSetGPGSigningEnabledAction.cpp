/*
 * Hands the stored flag to the repository manager, whose ending handler finishes or fails the
 * action; either way the repository info is marked for reload first.
 */
#include "VLGitSetGPGSigningEnabledAction.h"

#include "VLGitRepositoryManager.h"

void VLGitSetGPGSigningEnabledAction::main()
{
    repositoryManager().setGPGSigningEnabled(m_gpgSigningEnabled, repository(), actionEndingHandler());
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
