#pragma once

#include "VLGitSubmoduleActionValidator.h"

// A checkout inside a submodule: a valid submodule of a working copy that is checked out.
class VLGitCheckoutSubmoduleRevisionActionValidator : public VLGitSubmoduleActionValidator {
public:
    using VLGitSubmoduleActionValidator::VLGitSubmoduleActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
