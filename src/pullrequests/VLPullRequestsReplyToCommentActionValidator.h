#pragma once

#include "VLPullRequestsCommentActionValidator.h"

class VLService;

// Replying to a comment, anyone's, where the service keeps replies or threads, with the user's
// own account for the repository.
class VLPullRequestsReplyToCommentActionValidator : public VLPullRequestsCommentActionValidator {
public:
    using VLPullRequestsCommentActionValidator::VLPullRequestsCommentActionValidator;

    bool validateBefore(ErrorPtr* error) override;
    // Whether the service takes an answer to this comment.
    static bool isAnswerable(const VLService& service, const VLServicePullRequestComment& comment);
};
