#pragma once

#include "VLGitRemoteActionValidator.h"

// Pushing needs a remote, or a head branch that tracks a local branch.
class VLGitPushActionValidator : public VLGitRemoteActionValidator {
public:
    using VLGitRemoteActionValidator::VLGitRemoteActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
