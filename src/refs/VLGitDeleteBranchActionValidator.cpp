#include "VLGitDeleteBranchActionValidator.h"

#include "VLGitBranch.h"

namespace {

bool fail(ErrorPtr* error, const QString& message)
{
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(message);
    return false;
}

} // namespace

bool VLGitDeleteBranchActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error))
        return false;
    if (!branch)
        return fail(error, QStringLiteral("No branch given."));
    if (branch->isDetached())
        return fail(error, QStringLiteral("You cannot delete a detached HEAD branch."));
    return !branch->isHead() ||
           fail(error, QStringLiteral("You cannot delete the branch you are currently on."));
}
