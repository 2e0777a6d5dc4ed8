/*
 * Checks whether a reset makes sense, from the general conditions to the particular revision and
 * mode. validateBefore() explains a refusal with an error, while validate() adds that a revision
 * must be present.
 */
#include "VLGitResetActionValidator.h"

#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

bool VLGitResetActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopy(error) ||
        !validateWorkingCopyIsNotUpdating(error))
        return false;
    // A missing revision passes here, so the general checks can be used before one is chosen;
    // validate() still says no.
    if (!m_revision)
        return true;
    if (const std::shared_ptr<VLGitBranch> headBranch = repository()->headBranch()) {
        // Plain text comparisons with the branch's ref name and commit hash: the revision is not
        // resolved first, so another spelling of the same commit is not recognised here.
        if (headBranch->refName() == *m_revision) {
            setError(error, makeValidationErrorWithMessage(
                                QStringLiteral("Working copy is already at '%1'.").arg(*m_revision)));
            return false;
        }
        if (headBranch->commitHash() == *m_revision) {
            setError(error,
                     makeValidationErrorWithMessage(
                         QStringLiteral("Working copy is already at revision '%1'.").arg(*m_revision)));
            return false;
        }
    }
    // Applies to mode 1 alone. HEAD with mode 1 is refused at 0 changed entries and allowed at 3;
    // HEAD with mode 2 passes this check even at 0.
    if (*m_revision == QLatin1String("HEAD") && m_resetMode == 1 &&
        repository()->workingTree().numberOfChangedWorkingTreeEntries() == 0) {
        setError(error, makeValidationErrorWithMessage(QStringLiteral("Working Copy has no changes")));
        return false;
    }
    return true;
}

bool VLGitResetActionValidator::validate(ErrorPtr* error)
{
    return VLGitActionValidator::validate(error) && m_revision.has_value();
}
