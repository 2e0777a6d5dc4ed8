#pragma once

#include "VLServiceAccountAction.h"

class VLServiceRepository;

// Fetches one repository of the account again and merges what the service tells of it (a fork's
// parent, for one, which only the repository's own answer names).
class VLServiceReloadRepositoryAction : public VLServiceAccountAction {
public:
    VLServiceReloadRepositoryAction(std::shared_ptr<VLServiceAccount> serviceAccount,
                                    std::shared_ptr<VLServiceRepository> serviceRepository);

    const std::shared_ptr<VLServiceRepository>& serviceRepository() const { return m_serviceRepository; }

protected:
    void main() override;

private:
    std::shared_ptr<VLServiceRepository> m_serviceRepository;
};
