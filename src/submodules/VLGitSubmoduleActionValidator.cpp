/*
 * Supplies the checks that submodule validators combine, each returning true or else filling the
 * error with a message that names the submodule. The checks can be called without a submodule, so
 * each tests the pointer before using it.
 */
#include "VLGitSubmoduleActionValidator.h"

#include "VLGitRepository.h"
#include "VLGitSubmodule.h"

bool VLGitSubmoduleActionValidator::fail(ErrorPtr* error, const QString& message) const
{
    // The caller may pass no error pointer. For a submodule named "zlib", "Submodule '%1' has no
    // remote" becomes "Submodule 'zlib' has no remote"; a message without the placeholder is kept
    // unchanged, as there is nothing for arg to replace.
    if (error)
        *error = makeValidationErrorWithMessage(message.contains(QLatin1String("%1"))
                                                    ? message.arg(submodule ? submodule->name() : QString())
                                                    : message);
    // Always false, so that a check can end in "condition || fail(...)".
    return false;
}

bool VLGitSubmoduleActionValidator::validate(ErrorPtr* error)
{
    if (!validateBefore(error))
        return false;
    return submodule || fail(error, QStringLiteral("No submodule given"));
}

bool VLGitSubmoduleActionValidator::validateSubmoduleRepository(ErrorPtr* error) const
{
    const auto own = submodule ? submodule->submoduleRepository() : nullptr;
    return (own && own->isValid()) || fail(error, QStringLiteral("Submodule '%1' repository is invalid"));
}

bool VLGitSubmoduleActionValidator::validateSubmoduleStatus(ErrorPtr* error) const
{
    return (submodule && submodule->isValid()) ||
           fail(error, QStringLiteral("Submodule '%1' status is invalid"));
}

bool VLGitSubmoduleActionValidator::validateInitializedSubmodule(ErrorPtr* error) const
{
    return !submodule || !submodule->isStatusUninitialized() ||
           fail(error, QStringLiteral("Submodule '%1' status is uninitialized"));
}

bool VLGitSubmoduleActionValidator::validateSubmoduleRemote(ErrorPtr* error) const
{
    const auto own = submodule ? submodule->submoduleRepository() : nullptr;
    return (own && own->defaultRemote()) || fail(error, QStringLiteral("Submodule '%1' has no remote"));
}
