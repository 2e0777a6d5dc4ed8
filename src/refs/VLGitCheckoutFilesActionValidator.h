#pragma once

#include "VLGitActionValidator.h"

// Whether files can be checked out from a revision: a valid repository with a working copy that
// is not being updated.
class VLGitCheckoutFilesActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
