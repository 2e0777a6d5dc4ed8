/*
 * Checks whether folders are Git repositories by handing them to VLGitRepositoryValidator; the
 * single-folder form wraps its URL in a list and boils the answer down to a bool and one error.
 */
#include "VLGitRepository.h"

#include "DetailedErrors.h"

bool VLGitRepository::validateGitRepositoryAtURL(const QUrl& fileURL, bool searchParentDirectories,
                                                 ErrorPtr* error)
{
    ErrorPtr listError;
    const auto options = searchParentDirectories ? VLGitRepositoryValidationOption::SearchParentDirectories
                                                 : VLGitRepositoryValidationOption::None;
    if (!VLGitRepositoryValidator::validateFileURLs({fileURL}, options, &listError).isEmpty())
        return true;
    // The validator reports one error for the whole list. Its first detailed error is the one
    // passed on; with no list error or no details the caller gets null.
    const auto detailedErrors = listError ? DetailedErrors::detailedErrors(*listError) : std::nullopt;
    setError(error, detailedErrors && !detailedErrors->isEmpty() ? detailedErrors->first() : nullptr);
    return false;
}

QList<QUrl> VLGitRepository::validateFileURLs(const QList<QUrl>& fileURLs,
                                              VLGitRepositoryValidationOptions options, ErrorPtr* error)
{
    return VLGitRepositoryValidator::validateFileURLs(fileURLs, options, error);
}
