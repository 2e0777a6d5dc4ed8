#pragma once

#include "VLGitSubmoduleActionValidator.h"

// A synchronisation: a valid, checked-out submodule whose URLs disagree.
class VLGitSynchronizeSubmoduleActionValidator : public VLGitSubmoduleActionValidator {
public:
    using VLGitSubmoduleActionValidator::VLGitSubmoduleActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
