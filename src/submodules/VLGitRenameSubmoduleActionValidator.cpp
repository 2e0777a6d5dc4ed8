/*
 * Screens a rename in two stages: validateBefore() for the state of repository and submodule,
 * validate() for the name entered.
 */
#include "VLGitRenameSubmoduleActionValidator.h"

#include "VLGitRepository.h"
#include "VLGitSubmodule.h"

bool VLGitRenameSubmoduleActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitSubmoduleActionValidator::validateBefore(error) && validateWorkingCopy(error) &&
           validateWorkingCopyIsNotUpdating(error) && validateSubmoduleStatus(error);
}

bool VLGitRenameSubmoduleActionValidator::validate(ErrorPtr* error)
{
    if (!VLGitSubmoduleActionValidator::validate(error))
        return false;
    const QString destination = destinationName.trimmed();
    // Outer blanks do not count: for a submodule named "lib", both "  " and " lib " are refused
    // here, with the error cleared.
    if (destination.isEmpty() || destination == submodule->name()) {
        if (error)
            error->reset();
        return false;
    }
    // The submodule's own name cannot match here, having been refused above.
    return !repository()->allSubmoduleNames().contains(destination) ||
           fail(error, QStringLiteral("Submodule with this name already exists"));
}
