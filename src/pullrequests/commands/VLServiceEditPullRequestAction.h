#pragma once

#include "VLServicePullRequestAction.h"
#include "VLServicePullRequestUpdateInfo.h"

// Changes the title, description or base branch of the pull request on its service.
class VLServiceEditPullRequestAction : public VLServicePullRequestAction {
public:
    VLServiceEditPullRequestAction(std::shared_ptr<VLServicePullRequest> servicePullRequest,
                                   std::shared_ptr<VLServiceAccount> serviceAccount,
                                   VLServicePullRequestUpdateInfo servicePullRequestUpdateInfo);

    bool writesToService() const override { return true; }

protected:
    void main() override;

private:
    VLServicePullRequestUpdateInfo m_updateInfo;
};
