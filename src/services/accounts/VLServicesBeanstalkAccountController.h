#pragma once

#include "VLServiceAPIClientFactory.h"
#include "VLServicesAPIAccountFormController.h"
#include "VLServicesBeanstalkAPIController.h"

// A Beanstalk account: the account (organisation) name, a user name, the password and, for the
// token method, a personal access token.
class VLServicesBeanstalkAccountController
    : public VLServicesAPIAccountFormController<VLServicesBeanstalkAPIController,
                                                &VLServiceAPIClientFactory::beanstalkAPICredentials> {
public:
    explicit VLServicesBeanstalkAccountController(std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool validate(ErrorPtr* error) const override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

private:
    void initOriginalServiceAccountCredentialsWithServiceAccount();
};
