/*
 * Checks a new branch in two steps: validateBefore judges the repository and the start, while
 * validate judges the entered values and compares the name with the existing branches.
 */
#include "VLGitCreateBranchActionValidator.h"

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

bool VLGitCreateBranchActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateRepository(error))
        return false;
    // A start that is no branch, such as a commit hash, finds nothing here and passes; a branch is
    // refused only when it is orphaned.
    const auto start = repository()->branchForRefName(startingRevision);
    return !(start && start->isOrphaned()) ||
           fail(error, QStringLiteral("Cannot create new branch from orphaned branch."));
}

bool VLGitCreateBranchActionValidator::validate(ErrorPtr* error)
{
    if (!VLGitActionValidator::validate(error))
        return false;
    if (startingRevision.isEmpty())
        return fail(error, QStringLiteral("No starting revision given."));
    if (refName.isEmpty())
        return fail(error, QStringLiteral("No ref name given."));
    if (!validateBranchName(refName, error))
        return false;
    const QStringList names = repository()->allBranchNames();
    if (names.contains(refName))
        return fail(error, QStringLiteral("A branch with this name already exists"));
    // Git cannot keep loose refs a and a/b together, as a would be both file and folder. Exact
    // duplicates were caught above with their own message.
    return validateBranchNameFitsAmong(refName, names, error);
}
