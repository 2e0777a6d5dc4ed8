/*
 * Checks a typed remote name in steps, from the text alone to the repository's existing remotes,
 * stopping at the first refusal.
 */
#include "VLGitRemoteNameInputValidator.h"

#include "VLAppErrors.h"
#include "VLGitRepository.h"
#include "ZODivRemoteCommands.h"

VLGitRemoteNameInputValidator::VLGitRemoteNameInputValidator(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
}

bool VLGitRemoteNameInputValidator::validate(ErrorPtr* error) const
{
    // Clears an earlier error, so that false with a null error means a blank name.
    if (error)
        *error = nullptr;
    // Trims a copy: " origin " is checked as "origin", while remoteName keeps its spaces for the
    // caller to trim.
    const QString name = remoteName.trimmed();
    if (name.isEmpty())
        return false;
    if (!ZODivRemoteCommands::isValidRemoteName(name)) {
        if (error)
            *error = VLAppErrors::appValidationErrorWithMessage(QStringLiteral("Not a valid remote name"));
        return false;
    }
    if (m_repository->allRemoteNames().contains(name)) {
        if (error)
            *error = VLAppErrors::appValidationErrorWithMessage(QStringLiteral("Remote already exists"));
        return false;
    }
    return true;
}
