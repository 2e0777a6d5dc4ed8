/*
 * Takes the new text once, at construction, beside the comment, its pull request and the account;
 * there is no setter to change it afterwards.
 */
#pragma once

#include "VLServicePullRequestCommentAction.h"

// Changes the text of a comment on the service.
class VLServiceEditPullRequestCommentAction : public VLServicePullRequestCommentAction {
public:
    VLServiceEditPullRequestCommentAction(
        std::shared_ptr<VLServicePullRequestComment> servicePullRequestComment,
        std::shared_ptr<VLServicePullRequest> servicePullRequest,
        std::shared_ptr<VLServiceAccount> serviceAccount, QString body);

protected:
    void main() override;

private:
    QString m_body;
};
