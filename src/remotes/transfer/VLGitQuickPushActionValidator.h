#pragma once

#include "VLGitRemoteActionValidator.h"

// A quick push pushes the head branch to what it tracks, so it needs one that is attached and tracking.
class VLGitQuickPushActionValidator : public VLGitRemoteActionValidator {
public:
    using VLGitRemoteActionValidator::VLGitRemoteActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
