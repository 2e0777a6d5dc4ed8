#pragma once

#include "VLUserInputValidator.h"

#include <QString>
#include <memory>

class VLService;
class VLServiceAccount;

// No second account of one user name on a service; the edited account may keep its own name.
// Names compare exactly, as the service keeps them.
class VLServiceUniqueUsernameValidator : public VLUserInputValidator {
public:
    VLServiceUniqueUsernameValidator(std::shared_ptr<VLService> service,
                                     std::shared_ptr<VLServiceAccount> serviceAccount,
                                     const QString& username);
    bool validate(ErrorPtr* error) override;

private:
    std::shared_ptr<VLService> m_service;
    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    QString m_username;
};
