#pragma once

#include "VLActionValidator.h"

#include <memory>

class VLServiceAccount;

// Base of the validators of one account's commands: there is an account and it is not on its way
// out; the checks below are for the subclasses to add.
class VLServiceAccountActionValidator : public VLActionValidator {
public:
    explicit VLServiceAccountActionValidator(std::shared_ptr<VLServiceAccount> account = nullptr)
        : m_serviceAccount(std::move(account))
    {
    }

    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    void setServiceAccount(std::shared_ptr<VLServiceAccount> account)
    {
        m_serviceAccount = std::move(account);
    }

    bool validateBefore(ErrorPtr* error) override;

    bool validateServiceAccount(ErrorPtr* error) const;
    bool validateServiceAccountIsNotOffline(ErrorPtr* error) const;
    bool validateServiceAccountIsUserAccount(ErrorPtr* error) const;

private:
    std::shared_ptr<VLServiceAccount> m_serviceAccount;
};
