#pragma once

#include "VLServicesAccountFormController.h"
#include "VLServicesGitLabAPIController.h"

// A GitLab CE/EE server's account: host, user name, and a personal access token or a private token
// with the password (VLServicesGitLabAuthenticationMethod numbering).
class VLServicesGitLabCEEEAccountController : public VLServicesAccountFormController {
public:
    explicit VLServicesGitLabCEEEAccountController(std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool validate(ErrorPtr* error) const override;
    void validateCredentials() override;
    void cancel() override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

private:
    void initOriginalServiceAccountCredentialsWithServiceAccount();

    VLServicesGitLabAPIController m_gitLabAPIController{VLServiceType::GitLabCEEE};
};
