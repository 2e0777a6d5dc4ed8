#pragma once

#include "VLServicesAccountFormController.h"
#include "VLServicesGitHubAPIController.h"

// A GitHub Enterprise server's account: its host, a user name and a password or token.
class VLServicesGitHubEnterpriseAccountController : public VLServicesAccountFormController {
public:
    explicit VLServicesGitHubEnterpriseAccountController(std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool needsAuthorization() const override;
    bool isAuthenticationMethodAvailable(qint64 method, QString* hint = nullptr) const override;
    bool validate(ErrorPtr* error) const override;
    void validateCredentials() override;
    void cancel() override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

private:
    void initOriginalServiceAccountCredentialsWithServiceAccount();

    VLServicesGitHubAPIController m_gitHubAPIController;
};
