#pragma once

#include "VLGitSubmoduleActionValidator.h"

// An update: a valid submodule that is neither unmerged nor already at its recorded commit.
class VLGitUpdateSubmoduleActionValidator : public VLGitSubmoduleActionValidator {
public:
    using VLGitSubmoduleActionValidator::VLGitSubmoduleActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
