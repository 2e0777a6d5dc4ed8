#include "VLGitMoveEntryActionValidator.h"

bool VLGitMoveEntryActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopyIsNotUpdating(error))
        return false;
    if (!m_entry) {
        setError(error, makeValidationErrorWithMessage(QStringLiteral("No entry given")));
        return false;
    }
    if (m_entry->isDeleted()) {
        setError(error, makeValidationErrorWithMessage(QStringLiteral("Cannot move deleted entry")));
        return false;
    }
    return true;
}
