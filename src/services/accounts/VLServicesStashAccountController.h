#pragma once

#include "VLServicesAccountFormController.h"
#include "VLServicesStashAPIController.h"

// A Bitbucket Server account: its host, a user name and a password or a personal access token
// (typed into the password field).
class VLServicesStashAccountController : public VLServicesAccountFormController {
public:
    explicit VLServicesStashAccountController(std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool validate(ErrorPtr* error) const override;
    void validateCredentials() override;
    void cancel() override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

private:
    void initOriginalServiceAccountCredentialsWithServiceAccount();

    VLServicesStashAPIController m_apiController;
};
