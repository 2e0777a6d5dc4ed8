#pragma once

#include "VLServiceAction.h"

#include <memory>

class VLServiceAccount;
class VLServiceOrganizationManager;
class VLServiceRepositoryManager;

// Base of the actions on one account. A failure gets one recovery of each kind before it counts:
// a rejected OAuth token (service code 7) of a service with refresh tokens is refreshed once and
// main runs again; a server of several API versions has its version probed once and main runs
// again, unless the action writes: a write whose answer was lost may have been stored, so it is
// never sent again by itself, and it ends with its own first error once the probe is done. So main
// runs at most three times, and the completion runs once, at the very end.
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
    // True for an action that changes something on the service (creates, edits, deletes, merges).
    virtual bool writesToService() const { return false; }

protected:
    void actionDidFailWithError(const ErrorPtr& error) override;
    // The refresh stored the new tokens; runs main again.
    virtual void actionDidRefreshAccessToken();
    virtual void actionDidProbeServerAPIVersion();
    // Ends the action with the error as it is, trying no recovery.
    void failWithoutRecovery(const ErrorPtr& error);

private:
    void refreshAccessToken();
    void probeServerAPIVersion(const ErrorPtr& failure);

    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    std::unique_ptr<VLServiceOrganizationManager> m_serviceOrganizationManager;
    std::unique_ptr<VLServiceRepositoryManager> m_serviceRepositoryManager;
    bool m_refreshesAccessToken = false;
    bool m_probesServerAPIVersion = false;
    // The probes that had ended when the action was made: a later one found the version already.
    quint64 m_probesEndedBefore = 0;
};
