/*
 * Refuses a blame that the chosen entry cannot support, once the base class's checks have passed,
 * and reports the first reason that applies.
 */
#include "VLGitBlameWorkingTreeEntryActionValidator.h"

bool VLGitBlameWorkingTreeEntryActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error))
        return false;
    // The null test must stay first, as the later branches dereference the entry. A message still
    // empty afterwards means that no branch objected.
    QString message;
    if (!m_workingTreeEntry)
        message = QStringLiteral("No working tree entry given");
    // An untracked file has no history either.
    else if (m_workingTreeEntry->isAdded() || m_workingTreeEntry->isUntracked())
        message = QStringLiteral("Cannot blame added files");
    else if (m_workingTreeEntry->isDirectory())
        message = QStringLiteral("Cannot blame directory file types");
    else if (m_workingTreeEntry->isSubmodule())
        message = QStringLiteral("Cannot blame submodule file types");
    if (message.isEmpty())
        return true;
    setError(error, makeValidationErrorWithMessage(message));
    return false;
}
