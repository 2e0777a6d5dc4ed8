#pragma once

#include "VLServicePullRequestAction.h"

class VLServicePullRequestComment;

// Base of the actions on one stored comment. It runs on behalf of the account it is given (the
// user's own for the service), never the comment author's: answering a reviewer takes the
// user's credentials.
class VLServicePullRequestCommentAction : public VLServicePullRequestAction {
public:
    VLServicePullRequestCommentAction(std::shared_ptr<VLServicePullRequestComment> servicePullRequestComment,
                                      std::shared_ptr<VLServicePullRequest> servicePullRequest,
                                      std::shared_ptr<VLServiceAccount> serviceAccount);
    ~VLServicePullRequestCommentAction() override;

    // Each edits, deletes or answers the comment.
    bool writesToService() const override { return true; }

    // The comment's pull request, or its thread's first comment's for a reply stored only under
    // its parent; none for a comment of no pull request.
    static std::shared_ptr<VLServicePullRequest>
    pullRequestForComment(const VLServicePullRequestComment& comment);

    const std::shared_ptr<VLServicePullRequestComment>& servicePullRequestComment() const
    {
        return m_servicePullRequestComment;
    }

private:
    std::shared_ptr<VLServicePullRequestComment> m_servicePullRequestComment;
};
