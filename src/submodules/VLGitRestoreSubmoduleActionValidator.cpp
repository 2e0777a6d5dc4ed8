/*
 * Adds no condition of its own to the base validator's check.
 */
#include "VLGitRestoreSubmoduleActionValidator.h"

#include "VLGitSubmodule.h"

bool VLGitRestoreSubmoduleActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitSubmoduleActionValidator::validateBefore(error);
}
