/*
 * Adds a check of the remotes once the base class's checks have passed.
 */
#include "VLGitFetchRemoteActionValidator.h"

bool VLGitFetchRemoteActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitRemoteActionValidator::validateBefore(error) && validateRemotes(error);
}
