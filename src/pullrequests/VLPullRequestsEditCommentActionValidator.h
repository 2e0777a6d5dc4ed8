#pragma once

#include "VLPullRequestsCommentActionValidator.h"

// Editing a comment: only one the user wrote, with an account that can write.
class VLPullRequestsEditCommentActionValidator : public VLPullRequestsCommentActionValidator {
public:
    using VLPullRequestsCommentActionValidator::VLPullRequestsCommentActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
