#pragma once

#include "VLGitActionValidator.h"

// Whether the working copy can move to a revision: a valid repository with a working copy that is
// not being updated nor holding unresolved conflicts, and a revision that is not where HEAD already is.
class VLGitCheckoutActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    QString revision;

    bool validateBefore(ErrorPtr* error) override;
    bool validate(ErrorPtr* error) override;
};
