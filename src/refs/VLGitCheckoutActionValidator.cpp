#include "VLGitCheckoutActionValidator.h"

bool VLGitCheckoutActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopy(error) ||
        !validateWorkingCopyIsNotUpdating(error) || !validateWorkingCopyHasNoUnresolvedConflicts(error))
        return false;
    if (revision.isEmpty())
        return true;
    return validateRefNameIsNotHEADRefName(revision, error) &&
           validateRevisionIsNotHEADRevision(revision, error);
}

bool VLGitCheckoutActionValidator::validate(ErrorPtr* error)
{
    if (!validateBefore(error))
        return false;
    if (revision.isEmpty()) {
        if (error)
            *error = makeValidationErrorWithMessage(QStringLiteral("No revision given"));
        return false;
    }
    return true;
}
