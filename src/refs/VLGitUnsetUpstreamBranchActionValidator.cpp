/*
 * Runs its checks in order and stops at the first that fails, so the message names that rule; the
 * null check has to stay ahead of the uses of the branch.
 */
#include "VLGitUnsetUpstreamBranchActionValidator.h"

#include "VLGitBranch.h"

namespace {

// Returns false in each case, so a check can return it directly; with a null error pointer the
// message is dropped.
bool fail(ErrorPtr* error, const QString& message)
{
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(message);
    return false;
}

} // namespace

bool VLGitUnsetUpstreamBranchActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error))
        return false;
    if (!branch)
        return fail(error, QStringLiteral("No branch given"));
    if (branch->isTrackingSVN())
        return fail(error, QStringLiteral("Cannot remove SVN tracking branches"));
    // An upstream whose ref is gone is still set, and still unset-able.
    if (!branch->isTracking() && branch->trackedRemoteName().isEmpty())
        return fail(error, QStringLiteral("Branch has no upstream"));
    if (branch->isDetached())
        return fail(error, QStringLiteral("Cannot unset upstream for detached HEAD"));
    return !branch->isOrphaned() || fail(error, QStringLiteral("Cannot unset upstream for orphaned HEAD"));
}
