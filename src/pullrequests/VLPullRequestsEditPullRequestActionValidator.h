#pragma once

#include "VLPullRequestsActionValidator.h"

// Editing a pull request the user opened, whose head and base branches are both known repositories.
class VLPullRequestsEditPullRequestActionValidator : public VLPullRequestsActionValidator {
public:
    using VLPullRequestsActionValidator::VLPullRequestsActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
