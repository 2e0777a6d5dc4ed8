#pragma once

#include "VLServiceAccountAction.h"

// Fetches the repositories the account reaches, or with an organisation set only that
// organisation's, seen through the account (its parent user account).
class VLServiceReloadRepositoriesAction : public VLServiceAccountAction {
public:
    using VLServiceAccountAction::VLServiceAccountAction;

    const std::shared_ptr<VLServiceAccount>& organizationAccount() const { return m_organizationAccount; }
    void setOrganizationAccount(std::shared_ptr<VLServiceAccount> account)
    {
        m_organizationAccount = std::move(account);
    }

protected:
    void main() override;

private:
    std::shared_ptr<VLServiceAccount> m_organizationAccount;
};
