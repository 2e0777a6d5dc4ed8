/*
 * Holds the checks on remotes and the head branch that the transfer validators combine. Each
 * returns true on success, or false with a message stored if the caller passed an error pointer.
 */
#include "VLGitRemoteActionValidator.h"

#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLValidator.h"

namespace {

bool fail(ErrorPtr* error, const QString& message)
{
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(message);
    return false;
}

} // namespace

bool VLGitRemoteActionValidator::validateRemotes(ErrorPtr* error) const
{
    if (repository()->allRemotes().isEmpty())
        return fail(error, QStringLiteral("No remotes available for fetch"));
    return true;
}

bool VLGitRemoteActionValidator::validateHeadTracksLocalBranchOrRemotes(ErrorPtr* error) const
{
    const auto head = repository()->headBranch();
    // A head branch that tracks a local one passes even in a repository without remotes, since
    // such a push or pull stays inside the repository.
    return (head && head->isTrackingLocalBranch()) || validateRemotes(error);
}

bool VLGitRemoteActionValidator::validateHeadBranchIsTracking(const QString& detachedMessage,
                                                              const QString& untrackedMessage,
                                                              ErrorPtr* error) const
{
    const auto head = repository()->headBranch();
    // Detachment is tested first so that it gets its own message; a missing head branch is
    // reported as untracked.
    if (head && head->isDetached())
        return fail(error, detachedMessage);
    if (!head || !head->isTracking())
        return fail(error, untrackedMessage);
    return true;
}
