#pragma once

#include "VLGitActionValidator.h"

// Whether a stash can be applied now: a valid repository with a working copy that is not being
// updated nor holding unresolved conflicts, and at least one stash.
class VLGitApplyStashActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
