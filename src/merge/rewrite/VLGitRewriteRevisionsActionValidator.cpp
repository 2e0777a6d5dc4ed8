/*
 * Checks that a rewrite has commits to work on and a working copy that is ready for it.
 */
#include "VLGitRewriteRevisionsActionValidator.h"

#include <QCoreApplication>

bool VLGitRewriteRevisionsActionValidator::validateBefore(ErrorPtr* error)
{
    if (m_revisions.isEmpty()) {
        setError(error, makeValidationErrorWithMessage(QCoreApplication::translate(
                            "VLGitRewriteRevisionsActionValidator", "No revisions given")));
        return false;
    }
    // The chain stops at the first check that fails, so the error comes from that one.
    return validateRepository(error) && validateWorkingCopy(error) && validateRepositoryIsNotEmpty(error) &&
           validateWorkingCopyIsNotUpdating(error) && validateWorkingCopyIsNotMerging(error);
}
