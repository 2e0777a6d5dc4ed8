#include "VLGitRenameBranchActionValidator.h"

#include "VLGitBranch.h"
#include "VLGitRepository.h"

namespace {

bool fail(ErrorPtr* error, const QString& message)
{
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(message);
    return false;
}

} // namespace

bool VLGitRenameBranchActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error))
        return false;
    if (!branch)
        return fail(error, QStringLiteral("No branch given"));
    return !branch->isDetached() || fail(error, QStringLiteral("Cannot rename detached branch"));
}

bool VLGitRenameBranchActionValidator::validate(ErrorPtr* error)
{
    if (!validateBefore(error))
        return false;
    if (theNewRefName.isEmpty())
        return fail(error, QStringLiteral("No new ref name given"));
    if (!validateBranchName(theNewRefName, error))
        return false;
    QStringList names = repository()->allBranchNames();
    if (names.contains(theNewRefName))
        return fail(error, QStringLiteral("A branch with this name already exists"));
    // The branch itself leaves its folder by the rename ("a/b" may become "a"), and its name may
    // become a folder of the new one ("a" may become "a/b").
    names.removeAll(branch->refName());
    return validateBranchNameFitsAmong(theNewRefName, names, error);
}
