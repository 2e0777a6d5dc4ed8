#pragma once

#include "VLGitActionValidator.h"

// The checks every git-flow command shares, in this order: a valid repository with a commit and a
// working copy that is not being updated, and git-flow enabled for it.
class VLGitFlowActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
