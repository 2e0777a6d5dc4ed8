#pragma once

#include "VLGitActionValidator.h"

// Applying a patch needs a working copy that is not being updated; the patch is not looked at.
class VLGitApplyPatchActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
