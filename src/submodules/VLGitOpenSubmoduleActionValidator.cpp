/*
 * Allows opening after the same checks as a fetch, except the one for a remote.
 */
#include "VLGitOpenSubmoduleActionValidator.h"

#include "VLGitSubmodule.h"

bool VLGitOpenSubmoduleActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitSubmoduleActionValidator::validateBefore(error) && validateSubmoduleRepository(error) &&
           validateSubmoduleStatus(error) && validateInitializedSubmodule(error);
}
