#pragma once

#include "VLServiceAPIClientFactory.h"
#include "VLServicesAPIAccountFormController.h"
#include "VLServicesStashAPIController.h"

// A Bitbucket Server account: its host, a user name and a password or a personal access token
// (typed into the password field).
class VLServicesStashAccountController
    : public VLServicesAPIAccountFormController<VLServicesStashAPIController,
                                                &VLServiceAPIClientFactory::stashAPICredentials> {
public:
    explicit VLServicesStashAccountController(std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool validate(ErrorPtr* error) const override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

private:
    void initOriginalServiceAccountCredentialsWithServiceAccount();
};
