/*
 * Adds a test for a null repository to the base class's validation.
 */
#include "VLOpenRepositoryActionValidator.h"

#include <QCoreApplication>

VLOpenRepositoryActionValidator::VLOpenRepositoryActionValidator(
    const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
}

bool VLOpenRepositoryActionValidator::validateBefore(ErrorPtr* error)
{
    // The base check comes first; when it fails, the repository isn't looked at and no error is
    // set here.
    if (!VLActionValidator::validateBefore(error))
        return false;
    if (m_repository)
        return true;
    setError(error, makeValidationErrorWithMessage(QCoreApplication::translate(
                        "VLOpenRepositoryActionValidator", "Invalid repository")));
    return false;
}
