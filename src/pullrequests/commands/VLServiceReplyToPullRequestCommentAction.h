#pragma once

#include "VLServicePullRequestCommentAction.h"

// Answers a comment on the service, on behalf of the user's own account.
class VLServiceReplyToPullRequestCommentAction : public VLServicePullRequestCommentAction {
public:
    VLServiceReplyToPullRequestCommentAction(
        std::shared_ptr<VLServicePullRequestComment> servicePullRequestComment,
        std::shared_ptr<VLServicePullRequest> servicePullRequest,
        std::shared_ptr<VLServiceAccount> serviceAccount, QString body);

protected:
    void main() override;

private:
    QString m_body;
};
