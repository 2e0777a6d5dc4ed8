/*
 * Lets a fetch start only when five checks pass in turn; the first that fails ends the chain.
 */
#include "VLGitFetchSubmoduleActionValidator.h"

#include "VLGitSubmodule.h"

bool VLGitFetchSubmoduleActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitSubmoduleActionValidator::validateBefore(error) && validateSubmoduleRepository(error) &&
           validateSubmoduleStatus(error) && validateInitializedSubmodule(error) &&
           validateSubmoduleRemote(error);
}
