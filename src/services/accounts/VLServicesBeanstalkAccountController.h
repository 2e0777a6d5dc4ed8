#pragma once

#include "VLServicesAccountFormController.h"
#include "VLServicesBeanstalkAPIController.h"

// A Beanstalk account: the account (organisation) name, a user name, the password and, for the
// token method, a personal access token.
class VLServicesBeanstalkAccountController : public VLServicesAccountFormController {
public:
    explicit VLServicesBeanstalkAccountController(std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool validate(ErrorPtr* error) const override;
    void validateCredentials() override;
    void cancel() override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

private:
    void initOriginalServiceAccountCredentialsWithServiceAccount();

    VLServicesBeanstalkAPIController m_apiController;
};
