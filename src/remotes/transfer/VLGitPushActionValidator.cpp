#include "VLGitPushActionValidator.h"

// A remote is needed; the push command publishes a repository without remotes instead, where a
// service account can take it.
bool VLGitPushActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitRemoteActionValidator::validateBefore(error) && validateHeadTracksLocalBranchOrRemotes(error);
}
