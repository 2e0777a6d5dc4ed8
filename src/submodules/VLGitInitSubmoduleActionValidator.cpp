/*
 * Gates an initialisation on the base check, the working copy and the submodule's own state.
 */
#include "VLGitInitSubmoduleActionValidator.h"

#include "VLGitSubmodule.h"

bool VLGitInitSubmoduleActionValidator::validateBefore(ErrorPtr* error)
{
    // A null submodule takes the same failure branch as one that is already set up.
    return VLGitSubmoduleActionValidator::validateBefore(error) && validateWorkingCopy(error) &&
           ((submodule && submodule->isStatusUninitialized() && !submodule->isRegistered()) ||
            fail(error, QStringLiteral("Submodule does not need init")));
}
