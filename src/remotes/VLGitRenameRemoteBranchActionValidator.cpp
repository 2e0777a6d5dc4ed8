/*
 * Checks the rename of a remote branch in two stages: validateBefore looks at the branch alone,
 * validate repeats that and then tests the new name. Both stop at the first failure.
 */
#include "VLGitRenameRemoteBranchActionValidator.h"

#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"

namespace {

// Returns false so that a check can end in "condition || fail(...)", which makes the message only
// when the condition does not hold.
bool fail(ErrorPtr* error, const QString& message)
{
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(message);
    return false;
}

} // namespace

bool VLGitRenameRemoteBranchActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error))
        return false;
    // validate() relies on this test: it uses the branch and its remote without checking them
    // again.
    if (!remoteBranch || !remoteBranch->remote())
        return fail(error, QStringLiteral("No remote branch given"));
    return !remoteBranch->remote()->isSVNRemote() ||
           fail(error, QStringLiteral("Cannot rename SVN remote branches."));
}

bool VLGitRenameRemoteBranchActionValidator::validate(ErrorPtr* error)
{
    if (!validateBefore(error))
        return false;
    const QString name = theNewRefName.trimmed();
    if (name.isEmpty())
        return fail(error, QStringLiteral("No new ref name given"));
    if (!validateBranchName(name, error))
        return false;
    const auto remote = remoteBranch->remote();
    // For the remote "origin" and the name " topic " this looks for refs/remotes/origin/topic.
    const QString fullRefName = QStringLiteral("refs/remotes/%1/%2").arg(remote->name(), name);
    return !remote->remoteBranchForFullRefName(fullRefName) ||
           fail(error, QStringLiteral("A remote branch with this name already exists"));
}
