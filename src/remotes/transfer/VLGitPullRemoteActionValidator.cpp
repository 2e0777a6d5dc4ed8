#include "VLGitPullRemoteActionValidator.h"

bool VLGitPullRemoteActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitRemoteActionValidator::validateBefore(error) &&
           validateHeadTracksLocalBranchOrRemotes(error) && validateWorkingCopyIsNotUpdating(error);
}
