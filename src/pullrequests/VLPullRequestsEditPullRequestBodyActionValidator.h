#pragma once

#include "VLPullRequestsActionValidator.h"

// Editing a pull request's description: only one the user opened, with an account that can write.
class VLPullRequestsEditPullRequestBodyActionValidator : public VLPullRequestsActionValidator {
public:
    using VLPullRequestsActionValidator::VLPullRequestsActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
