/*
 * After the base checks and the one for a running update, counts the unstaged entries of the
 * repository's working tree; a count of zero fails with its own message.
 */
#include "VLGitStageAllEntriesActionValidator.h"

#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

bool VLGitStageAllEntriesActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopyIsNotUpdating(error))
        return false;
    if (repository()->workingTree().numberOfWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unstaged) != 0)
        return true;
    setError(error, makeValidationErrorWithMessage(QStringLiteral("Working copy has no unstaged changes.")));
    return false;
}
