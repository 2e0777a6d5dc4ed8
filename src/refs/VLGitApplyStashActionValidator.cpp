#include "VLGitApplyStashActionValidator.h"

#include "VLGitRepository.h"

// git applies no stash over an index with conflict stages ("needs merge").
bool VLGitApplyStashActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopy(error) ||
        !validateWorkingCopyIsNotUpdating(error) || !validateWorkingCopyHasNoUnresolvedConflicts(error))
        return false;
    if (!repository()->allStashes().isEmpty())
        return true;
    if (error)
        *error = makeValidationErrorWithMessage(QStringLiteral("No stashes"));
    return false;
}
