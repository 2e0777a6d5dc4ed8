#pragma once

#include "VLServicePullRequestCommentManager.h"
#include "VLServiceRepositoryAction.h"

class VLServicePullRequest;

// Base of the actions on one stored pull request; its repository is the pull request's.
class VLServicePullRequestAction : public VLServiceRepositoryAction {
public:
    VLServicePullRequestAction(std::shared_ptr<VLServicePullRequest> servicePullRequest,
                               std::shared_ptr<VLServiceAccount> serviceAccount);
    ~VLServicePullRequestAction() override;

    const std::shared_ptr<VLServicePullRequest>& servicePullRequest() const { return m_servicePullRequest; }
    const VLServicePullRequestCommentManager& servicePullRequestCommentManager() const
    {
        return m_servicePullRequestCommentManager;
    }

private:
    std::shared_ptr<VLServicePullRequest> m_servicePullRequest;
    VLServicePullRequestCommentManager m_servicePullRequestCommentManager;
};
