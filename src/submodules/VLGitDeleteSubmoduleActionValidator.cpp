/*
 * Adds two working copy checks to the general ones, stopping at the first failure.
 */
#include "VLGitDeleteSubmoduleActionValidator.h"

#include "VLGitSubmodule.h"

bool VLGitDeleteSubmoduleActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitSubmoduleActionValidator::validateBefore(error) && validateWorkingCopy(error) &&
           validateWorkingCopyIsNotUpdating(error);
}
