#pragma once

#include "VLGitActionValidator.h"

// The checks that fetch, pull and push share.
class VLGitRemoteActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    // "No remotes available for fetch" without a remote, for fetch, pull and push alike.
    bool validateRemotes(ErrorPtr* error) const;
    // The head branch tracks a branch of the repository itself, or there is a remote.
    bool validateHeadTracksLocalBranchOrRemotes(ErrorPtr* error) const;
    // For the quick commands: a head branch that is not detached and tracks a branch.
    bool validateHeadBranchIsTracking(const QString& detachedMessage, const QString& untrackedMessage,
                                      ErrorPtr* error) const;
};
