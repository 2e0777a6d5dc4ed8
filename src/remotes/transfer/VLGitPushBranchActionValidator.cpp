/*
 * Checks a chosen branch in two stages and stops at the first failure, whose message is stored
 * only if the caller passed an error pointer. validate repeats validateBefore and adds the test
 * for orphaned branches.
 */
#include "VLGitPushBranchActionValidator.h"

#include "VLGitBranch.h"

namespace {

bool fail(ErrorPtr* error, const QString& message)
{
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(message);
    return false;
}

} // namespace

bool VLGitPushBranchActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitRemoteActionValidator::validateBefore(error))
        return false;
    if (!m_branch)
        return fail(error, QStringLiteral("No branch given"));
    if (!m_branch->trackedRef())
        return fail(error, QStringLiteral("This branch tracks no remote branch"));
    if (m_branch->isDetached())
        return fail(error, QStringLiteral("Can't push detached branches"));
    return validateRemotes(error);
}

bool VLGitPushBranchActionValidator::validate(ErrorPtr* error)
{
    // m_branch can be dereferenced here only because validateBefore has already refused a null
    // branch.
    return validateBefore(error) &&
           (!m_branch->isOrphaned() || fail(error, QStringLiteral("Can't push orphaned branches")));
}
