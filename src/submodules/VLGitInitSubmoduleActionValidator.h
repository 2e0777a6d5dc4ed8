#pragma once

#include "VLGitSubmoduleActionValidator.h"

// An initialisation: a submodule that is neither checked out nor registered yet.
class VLGitInitSubmoduleActionValidator : public VLGitSubmoduleActionValidator {
public:
    using VLGitSubmoduleActionValidator::VLGitSubmoduleActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
