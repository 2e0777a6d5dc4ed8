#pragma once

#include "VLServiceAction.h"
#include "VLServicePullRequestManager.h"

class VLServicePullRequest;

// Clears the pull request's statistics so they are computed, or delivered, anew.
class VLServiceResetComputedPullRequestInformationAction : public VLServiceAction {
public:
    explicit VLServiceResetComputedPullRequestInformationAction(
        std::shared_ptr<VLServicePullRequest> servicePullRequest);
    ~VLServiceResetComputedPullRequestInformationAction() override;

protected:
    void main() override;

private:
    std::shared_ptr<VLServicePullRequest> m_servicePullRequest;
    VLServicePullRequestManager m_servicePullRequestManager;
};
