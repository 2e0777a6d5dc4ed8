/*
 * Derives the account's type from the one flag in its record.
 */
#include "VLGitHubAPIAccountAdapter.h"

VLServiceAccountType VLGitHubAPIAccountAdapter::serviceAccountType() const
{
    return m_account.isOrganization ? VLServiceAccountType::Organization : VLServiceAccountType::User;
}
