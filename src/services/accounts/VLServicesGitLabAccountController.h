#pragma once

#include "VLServiceAPIClientFactory.h"
#include "VLServicesAPIAccountFormController.h"
#include "VLServicesGitLabAPIController.h"
#include "VLServicesGitLabAccountAuthenticationHelper.h"

// A GitLab account. Its methods are numbered as VLServicesGitLabAuthenticationMethod: a personal
// access token that also serves git over https, a browser sign-in, or a private token for the API
// with the password for git.
class VLServicesGitLabAccountController
    : public VLServicesAPIAccountFormController<VLServicesGitLabAPIController,
                                                &VLServiceAPIClientFactory::gitLabAPICredentials> {
public:
    explicit VLServicesGitLabAccountController(std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool needsAuthorization() const override;
    bool validate(ErrorPtr* error) const override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

protected:
    qint64 browserAuthorizationMethod() const override
    {
        return qint64(VLServicesGitLabAuthenticationMethod::OAuthAccessToken);
    }

private:
    void didValidateCredentials() override;
    void initOriginalServiceAccountCredentialsWithServiceAccount();
};
