#pragma once

#include "VLGitRemoteActionValidator.h"

// Pulling needs a remote (or a head branch that tracks a local branch) and a working copy that is not being
// updated: a second pull is refused while one runs.
class VLGitPullRemoteActionValidator : public VLGitRemoteActionValidator {
public:
    using VLGitRemoteActionValidator::VLGitRemoteActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
