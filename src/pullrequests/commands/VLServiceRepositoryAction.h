#pragma once

#include "VLServiceAccountAction.h"
#include "VLServicePullRequestManager.h"

class VLServiceRepository;

// Base of the actions on one service repository, on behalf of an account: the user's own for the
// repository's service.
class VLServiceRepositoryAction : public VLServiceAccountAction {
public:
    VLServiceRepositoryAction(std::shared_ptr<VLServiceRepository> serviceRepository,
                              std::shared_ptr<VLServiceAccount> serviceAccount);
    ~VLServiceRepositoryAction() override;

    const std::shared_ptr<VLServiceRepository>& serviceRepository() const { return m_serviceRepository; }
    const VLServicePullRequestManager& servicePullRequestManager() const
    {
        return m_servicePullRequestManager;
    }

private:
    std::shared_ptr<VLServiceRepository> m_serviceRepository;
    VLServicePullRequestManager m_servicePullRequestManager;
};
