/*
 * The checks run from left to right and stop at the first failure, so the error reported is that
 * one's.
 */
#include "VLGitEditCommitMessageActionValidator.h"

bool VLGitEditCommitMessageActionValidator::validateBefore(ErrorPtr* error)
{
    return validateRepository(error) && validateWorkingCopy(error) && validateRepositoryIsNotEmpty(error) &&
           validateWorkingCopyIsNotUpdating(error) && validateWorkingCopyIsNotMerging(error);
}
