#pragma once

#include "VLServicePullRequestCreationInfo.h"
#include "VLServiceRepositoryAction.h"

// Opens a pull request in the service repository; the new record is announced by the manager.
class VLServiceCreatePullRequestAction : public VLServiceRepositoryAction {
public:
    VLServiceCreatePullRequestAction(std::shared_ptr<VLServiceRepository> serviceRepository,
                                     std::shared_ptr<VLServiceAccount> serviceAccount,
                                     VLServicePullRequestCreationInfo servicePullRequestCreationInfo);

    const VLServicePullRequestCreationInfo& servicePullRequestCreationInfo() const { return m_creationInfo; }

    bool writesToService() const override { return true; }

protected:
    void main() override;

private:
    VLServicePullRequestCreationInfo m_creationInfo;
};
