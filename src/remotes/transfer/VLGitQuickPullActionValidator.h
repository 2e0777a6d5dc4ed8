#pragma once

#include "VLGitRemoteActionValidator.h"

// A quick pull pulls what the head branch tracks, so it needs one that is attached and tracking.
class VLGitQuickPullActionValidator : public VLGitRemoteActionValidator {
public:
    using VLGitRemoteActionValidator::VLGitRemoteActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
