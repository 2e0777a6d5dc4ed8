#pragma once

#include "VLPullRequestsActionValidator.h"

class VLServicePullRequestComment;

// Base of the validators of commands on one comment of a pull request (its pull request's).
class VLPullRequestsCommentActionValidator : public VLPullRequestsActionValidator {
public:
    VLPullRequestsCommentActionValidator(std::shared_ptr<VLServicePullRequestComment> servicePullRequestComment,
                                         const std::shared_ptr<VLGitRepository>& repository);

    const std::shared_ptr<VLServicePullRequestComment>& servicePullRequestComment() const
    {
        return m_servicePullRequestComment;
    }

protected:
    // The comment was written with an account of this user that can write.
    bool isCommentAuthorConfigured() const;

private:
    const std::shared_ptr<VLServicePullRequestComment> m_servicePullRequestComment;
};
