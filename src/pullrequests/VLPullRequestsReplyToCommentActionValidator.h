#pragma once

#include "VLPullRequestsCommentActionValidator.h"

// Replying to a comment the user wrote, where the service keeps threads of replies.
class VLPullRequestsReplyToCommentActionValidator : public VLPullRequestsCommentActionValidator {
public:
    using VLPullRequestsCommentActionValidator::VLPullRequestsCommentActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
