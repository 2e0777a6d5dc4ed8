#include "VLGitPushActionValidator.h"

// Pending(services): with a configured hosting account and no remote, Push publishes the
// repository; until then a remote is needed.
bool VLGitPushActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitRemoteActionValidator::validateBefore(error) && validateHeadTracksLocalBranchOrRemotes(error);
}
