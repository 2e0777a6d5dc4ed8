#pragma once

#include "VLGitActionValidator.h"

// Enabled while the working copy, not being updated, has staged changes.
class VLGitUnstageAllEntriesActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;
    bool validateBefore(ErrorPtr* error) override;
};
