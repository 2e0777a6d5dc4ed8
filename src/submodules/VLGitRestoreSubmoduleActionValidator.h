#pragma once

#include "VLGitSubmoduleActionValidator.h"

// A repair: any submodule of a valid repository.
class VLGitRestoreSubmoduleActionValidator : public VLGitSubmoduleActionValidator {
public:
    using VLGitSubmoduleActionValidator::VLGitSubmoduleActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
