/*
 * Checks run from the general to the specific, and the first that fails decides the message.
 */
#include "VLGitDeleteRemoteBranchActionValidator.h"

#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"

namespace {

bool fail(ErrorPtr* error, const QString& message)
{
    // A caller that needs only the yes or no may pass null.
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(message);
    return false;
}

} // namespace

bool VLGitDeleteRemoteBranchActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error))
        return false;
    if (repository()->allRemotes().isEmpty())
        return fail(error, QStringLiteral("No remotes available for fetch"));
    if (!remoteBranch)
        return fail(error, QStringLiteral("No remote branch given."));
    // A branch without a remote passes here; only a remote known to be SVN is refused.
    const auto remote = remoteBranch->remote();
    return !(remote && remote->isSVNRemote()) ||
           fail(error, QStringLiteral("Cannot delete SVN remote branches."));
}
