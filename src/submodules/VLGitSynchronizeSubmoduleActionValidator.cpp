/*
 * Runs the inherited checks before asking the submodule whether it can synchronize; the chain
 * stops at the first failure, so later checks may rely on earlier ones.
 */
#include "VLGitSynchronizeSubmoduleActionValidator.h"

#include "VLGitSubmodule.h"

bool VLGitSynchronizeSubmoduleActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitSubmoduleActionValidator::validateBefore(error) && validateSubmoduleRepository(error) &&
           validateWorkingCopy(error) && validateSubmoduleStatus(error) &&
           (submodule->canSynchronize() ||
            fail(error, QStringLiteral("Submodule does not need synchronize")));
}
