#include "VLGitFlowActionValidator.h"

#include "VLGitRepository.h"
#include "VLValidator.h"

bool VLGitFlowActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateRepositoryIsNotEmpty(error) ||
        !validateWorkingCopy(error) || !validateWorkingCopyIsNotUpdating(error))
        return false;
    if (repository()->isGitFlowEnabled())
        return true;
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(
            QStringLiteral("Git Flow support is not enabled for this repository"));
    return false;
}
