#pragma once

#include "VLGitSubmoduleActionValidator.h"

// A fetch: a valid, checked-out submodule whose repository has a remote.
class VLGitFetchSubmoduleActionValidator : public VLGitSubmoduleActionValidator {
public:
    using VLGitSubmoduleActionValidator::VLGitSubmoduleActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
