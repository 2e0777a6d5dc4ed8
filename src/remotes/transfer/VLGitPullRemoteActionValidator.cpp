#include "VLGitPullRemoteActionValidator.h"

// git pull merges into a working tree: a bare repository has none to pull into, and git refuses to
// pull over unresolved conflicts.
bool VLGitPullRemoteActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitRemoteActionValidator::validateBefore(error) && validateWorkingCopy(error) &&
           validateHeadTracksLocalBranchOrRemotes(error) && validateWorkingCopyIsNotUpdating(error) &&
           validateWorkingCopyHasNoUnresolvedConflicts(error);
}
