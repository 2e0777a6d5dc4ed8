/*
 * Decides whether a branch may be published. The checks of validateBefore need no finished input;
 * validate runs them again, then adds those on the branch and the new name. The first check that
 * fails ends the run and gives the error.
 */
#include "VLGitPublishBranchActionValidator.h"

#include "VLGitBranch.h"

bool VLGitPublishBranchActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitRemoteActionValidator::validateBefore(error))
        return false;
    // A missing branch passes here; only validate refuses it.
    if (m_branch && m_branch->isDetached()) {
        if (error)
            *error = makeValidationErrorWithMessage(QStringLiteral("Can't push detached branches"));
        return false;
    }
    if (m_branch && m_branch->isOrphaned()) {
        if (error)
            *error = makeValidationErrorWithMessage(QStringLiteral("Can't push orphaned branches"));
        return false;
    }
    return validateRemotes(error);
}

bool VLGitPublishBranchActionValidator::validate(ErrorPtr* error)
{
    if (!validateBefore(error))
        return false;
    if (!m_branch) {
        if (error)
            *error = makeValidationErrorWithMessage(QStringLiteral("No branch given"));
        return false;
    }
    // An empty name passes unchecked, so success does not mean that a name was given.
    return m_refName.isEmpty() || validateBranchName(m_refName, error);
}
