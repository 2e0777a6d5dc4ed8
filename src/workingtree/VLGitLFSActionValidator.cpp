/*
 * Runs the general checks first and stops at the first that fails, leaving its error; the Git LFS
 * flag is looked at last and has its own message.
 */
#include "VLGitLFSActionValidator.h"

#include "VLGitRepository.h"

bool VLGitLFSActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateRepositoryIsNotEmpty(error) ||
        !validateWorkingCopy(error) || !validateWorkingCopyIsNotUpdating(error))
        return false;
    if (repository()->isGitLFSEnabled())
        return true;
    setError(error, makeValidationErrorWithMessage(
                        QStringLiteral("Git LFS support is not enabled for this repository")));
    return false;
}
