/*
 * Chains four checks; the first that fails stops the rest and leaves its error.
 */
#include "VLGitCheckoutSubmoduleRevisionActionValidator.h"

bool VLGitCheckoutSubmoduleRevisionActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitSubmoduleActionValidator::validateBefore(error) && validateWorkingCopy(error) &&
           validateSubmoduleStatus(error) && validateInitializedSubmodule(error);
}
