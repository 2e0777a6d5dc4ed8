#pragma once

#include "VLServicePullRequestAction.h"

// Adds a comment at the top of the pull request's conversation.
class VLServiceCreatePullRequestCommentAction : public VLServicePullRequestAction {
public:
    VLServiceCreatePullRequestCommentAction(std::shared_ptr<VLServicePullRequest> servicePullRequest,
                                            std::shared_ptr<VLServiceAccount> serviceAccount, QString body);

    bool writesToService() const override { return true; }

protected:
    void main() override;

private:
    QString m_body;
};
