#pragma once

#include "VLServiceAction.h"

#include <memory>

class VLServiceAccount;
class VLServiceOrganizationManager;
class VLServiceRepositoryManager;

// Base of the actions on one account. A failure gets one recovery of each kind before it counts:
// a rejected OAuth token (service code 7) of a service with refresh tokens is refreshed once and
// main runs again; a server of several API versions has its version probed once and main runs
// again. So main runs at most three times, and the completion runs once, at the very end.
class VLServiceAccountAction : public VLServiceAction {
public:
    explicit VLServiceAccountAction(std::shared_ptr<VLServiceAccount> serviceAccount);
    ~VLServiceAccountAction() override;

    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    VLServiceOrganizationManager& serviceOrganizationManager();
    VLServiceRepositoryManager& serviceRepositoryManager();

    bool refreshesAccessToken() const { return m_refreshesAccessToken; }
    bool probesServerAPIVersion() const { return m_probesServerAPIVersion; }
    bool needsRefreshAccessToken() const;
    bool needsProbeServerAPIVersion() const;

protected:
    void actionDidFailWithError(const ErrorPtr& error) override;
    // The refresh stored the new tokens; runs main again.
    virtual void actionDidRefreshAccessToken();
    virtual void actionDidProbeServerAPIVersion();

private:
    void refreshAccessToken();
    void probeServerAPIVersion();
    void failWithoutRecovery(const ErrorPtr& error);

    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    std::unique_ptr<VLServiceOrganizationManager> m_serviceOrganizationManager;
    std::unique_ptr<VLServiceRepositoryManager> m_serviceRepositoryManager;
    bool m_refreshesAccessToken = false;
    bool m_probesServerAPIVersion = false;
};
