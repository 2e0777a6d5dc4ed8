#pragma once

#include "VLGitSubmoduleActionValidator.h"

// A deletion: a working copy that is not being updated.
class VLGitDeleteSubmoduleActionValidator : public VLGitSubmoduleActionValidator {
public:
    using VLGitSubmoduleActionValidator::VLGitSubmoduleActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
