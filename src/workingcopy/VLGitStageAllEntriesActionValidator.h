#pragma once

#include "VLGitActionValidator.h"

// Enabled while the working copy, not being updated, has unstaged changes.
class VLGitStageAllEntriesActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;
    bool validateBefore(ErrorPtr* error) override;
};
