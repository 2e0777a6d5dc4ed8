/*
 * Compares remotes by name, so two objects with the same name count as one choice; without a
 * selection, any remote passes.
 */
#include "VLPullRequestsSelectRemoteActionValidator.h"

#include "VLGitRemote.h"

bool VLPullRequestsSelectRemoteActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !remote)
        return false;
    return !selectedRemote || remote->name() != selectedRemote->name();
}
