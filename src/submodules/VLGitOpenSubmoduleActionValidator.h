#pragma once

#include "VLGitSubmoduleActionValidator.h"

// Opening a submodule as a repository: a valid, checked-out one.
class VLGitOpenSubmoduleActionValidator : public VLGitSubmoduleActionValidator {
public:
    using VLGitSubmoduleActionValidator::VLGitSubmoduleActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
