#pragma once

#include "VLServiceAPIClientFactory.h"
#include "VLServicesAPIAccountFormController.h"
#include "VLServicesGitLabAPIController.h"

// A GitLab CE/EE server's account: host, user name, and a personal access token or a private token
// with the password (VLServicesGitLabAuthenticationMethod numbering).
class VLServicesGitLabCEEEAccountController
    : public VLServicesAPIAccountFormController<VLServicesGitLabAPIController,
                                                &VLServiceAPIClientFactory::gitLabAPICredentials> {
public:
    explicit VLServicesGitLabCEEEAccountController(std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool validate(ErrorPtr* error) const override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

private:
    void didValidateCredentials() override;
    void initOriginalServiceAccountCredentialsWithServiceAccount();
};
