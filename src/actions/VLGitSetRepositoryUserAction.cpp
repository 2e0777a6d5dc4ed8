/*
 * Writes the identity first and the signing setting second, chained through the first call's
 * completion, so the action ends after the last write that runs. Both endings ask for a reload,
 * because a failed second write comes after an identity already written.
 */
#include "VLGitSetRepositoryUserAction.h"

#include "VLGitRepositoryManager.h"

void VLGitSetRepositoryUserAction::main()
{
    if (m_gpgSigning == GPGSigning::Unchanged) {
        repositoryManager().setUserName(m_userName, m_userEmail, m_userGPGKey, repository(),
                                        actionEndingHandler());
        return;
    }
    // The signing value is worked out now: Enabled gives true, Disabled gives false and
    // FollowsGlobalSetting gives no value.
    repositoryManager().setUserName(m_userName, m_userEmail, m_userGPGKey, repository(),
                                    [this,
                                     signs = m_gpgSigning == GPGSigning::FollowsGlobalSetting
                                                 ? std::nullopt
                                                 : std::optional<bool>(m_gpgSigning == GPGSigning::Enabled),
                                     ending = actionEndingHandler()](const ErrorPtr& error) {
                                        // A failed identity write ends the action here, and the
                                        // signing setting is left untouched.
                                        if (error)
                                            ending(error);
                                        else
                                            repositoryManager().setGPGSigningEnabled(signs, repository(),
                                                                                     ending);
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
