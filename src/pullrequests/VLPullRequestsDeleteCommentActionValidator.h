#pragma once

#include "VLPullRequestsCommentActionValidator.h"

// Deleting a comment: only one the user wrote, with an account that can write.
class VLPullRequestsDeleteCommentActionValidator : public VLPullRequestsCommentActionValidator {
public:
    using VLPullRequestsCommentActionValidator::VLPullRequestsCommentActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
