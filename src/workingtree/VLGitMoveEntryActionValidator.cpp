#include "VLGitMoveEntryActionValidator.h"

bool VLGitMoveEntryActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopyIsNotUpdating(error))
        return false;
    if (!m_entry) {
        setError(error, makeValidationErrorWithMessage(QStringLiteral("No entry given")));
        return false;
    }
    // A file taken out of the index but kept on disk is moved as the file it still is.
    if (!m_entry->isOnDisk()) {
        setError(error, makeValidationErrorWithMessage(QStringLiteral("Cannot move deleted entry")));
        return false;
    }
    return true;
}
