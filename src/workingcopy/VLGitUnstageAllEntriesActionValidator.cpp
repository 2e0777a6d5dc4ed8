/*
 * Runs the base checks and the one for a running update, then requires at least one staged entry;
 * otherwise it sets its own error.
 */
#include "VLGitUnstageAllEntriesActionValidator.h"

#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

bool VLGitUnstageAllEntriesActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopyIsNotUpdating(error))
        return false;
    if (repository()->workingTree().numberOfStagedWorkingTreeEntries() != 0)
        return true;
    setError(error, makeValidationErrorWithMessage(QStringLiteral("Working copy has no staged changes.")));
    return false;
}
