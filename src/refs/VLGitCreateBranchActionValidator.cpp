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
    const QString group = refName + QLatin1Char('/');
    const bool isGroup = std::any_of(names.cbegin(), names.cend(),
                                     [&](const QString& name) { return name.startsWith(group); });
    // git keeps "a/b" as a file under the folder "a", so neither can be made beside the other.
    if (isGroup)
        return fail(error, QStringLiteral("A ref group with this name already exists."));
    // The branch that would have to become the folder is what blocks the name: say which one.
    const auto holder = std::find_if(names.cbegin(), names.cend(), [&](const QString& name) {
        return refName.startsWith(name + QLatin1Char('/'));
    });
    return holder == names.cend() ||
           fail(error, QStringLiteral("\u201c%1\u201d is a branch, so it cannot hold other branches.").arg(*holder));
}
