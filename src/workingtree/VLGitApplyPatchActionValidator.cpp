/*
 * Joins the base validator's checks with two on the working copy, stopping at the first that
 * fails.
 */
#include "VLGitApplyPatchActionValidator.h"

bool VLGitApplyPatchActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitActionValidator::validateBefore(error) && validateWorkingCopy(error) &&
           validateWorkingCopyIsNotUpdating(error);
}
