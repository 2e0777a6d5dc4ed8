/*
 * Adds two working-copy checks to the base validator's, stopping at the first failure.
 */
#include "VLGitCheckoutFilesActionValidator.h"

bool VLGitCheckoutFilesActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitActionValidator::validateBefore(error) && validateWorkingCopy(error) &&
           validateWorkingCopyIsNotUpdating(error);
}
