/*
 * Adds the check for an empty repository, made only once the base checks pass.
 */
#include "VLGitSavePatchActionValidator.h"

bool VLGitSavePatchActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitActionValidator::validateBefore(error) && validateRepositoryIsNotEmpty(error);
}
