/*
 * Checks a move in two stages: validateBefore() looks at the repository and the submodule,
 * validate() at the path entered.
 */
#include "VLGitMoveSubmoduleActionValidator.h"

#include "VLGitRepository.h"
#include "VLGitSubmodule.h"

bool VLGitMoveSubmoduleActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitSubmoduleActionValidator::validateBefore(error) && validateWorkingCopy(error) &&
           validateWorkingCopyIsNotUpdating(error) && validateSubmoduleStatus(error);
}

bool VLGitMoveSubmoduleActionValidator::validate(ErrorPtr* error)
{
    if (!VLGitSubmoduleActionValidator::validate(error))
        return false;
    const QString destination = destinationPath.trimmed();
    if (destination.isEmpty() || destination == submodule->path()) {
        // Clearing the error is what makes this refusal silent.
        if (error)
            error->reset();
        return false;
    }
    // The submodule's own path was ruled out above, so a hit here is another submodule.
    return !repository()->submoduleForPath(destination) ||
           fail(error, QStringLiteral("Submodule with this path already exists"));
}
