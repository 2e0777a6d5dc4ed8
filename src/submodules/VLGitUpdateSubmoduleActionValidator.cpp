/*
 * Adds two refusals to the inherited checks, unmerged first and clean last; the chain stops at the
 * first failure, so one reason is reported.
 */
#include "VLGitUpdateSubmoduleActionValidator.h"

#include "VLGitSubmodule.h"

bool VLGitUpdateSubmoduleActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitSubmoduleActionValidator::validateBefore(error) && validateWorkingCopy(error) &&
           validateSubmoduleStatus(error) &&
           (!submodule->isStatusUnmerged() ||
            fail(error, QStringLiteral("Submodule '%1' status is unmerged"))) &&
           (!submodule->isStatusClean() || fail(error, QStringLiteral("Submodule '%1' status is clean")));
}
