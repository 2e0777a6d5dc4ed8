#pragma once

#include "VLGitActionValidator.h"

// Saving patches of commits needs only a valid repository with commits.
class VLGitSavePatchActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
