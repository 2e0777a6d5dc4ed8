/*
 * Answers whether an entry command may run, asking about the repository and its working copy
 * before the entries, so the first failed check ends it.
 */
#include "VLGitWorkingTreeEntriesActionValidator.h"

#include <algorithm>

bool VLGitWorkingTreeEntriesActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopyIsNotUpdating(error))
        return false;
    if (!m_entries) {
        setError(error, makeValidationErrorWithMessage(QStringLiteral("No entries given")));
        return false;
    }
    // An empty list gives false as well, without setting an error here; the error above is for a
    // list that was never set.
    return std::any_of(m_entries->begin(), m_entries->end(),
                       [this](const VLGitWorkingTreeEntry& entry) { return acceptsEntry(entry); });
}
