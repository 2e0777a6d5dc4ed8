#pragma once

#include "VLServicesAccountFormController.h"
#include "VLServicesGitLabAPIController.h"

// A GitSwarm server's account: host, user name, password and private token.
class VLServicesGitSwarmAccountController : public VLServicesAccountFormController {
public:
    explicit VLServicesGitSwarmAccountController(std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool validate(ErrorPtr* error) const override;
    void validateCredentials() override;
    void cancel() override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

private:
    void initOriginalServiceAccountCredentialsWithServiceAccount();

    VLServicesGitLabAPIController m_gitLabAPIController{VLServiceType::GitSwarm};
};
