#pragma once

#include "VLServicesAccountFormController.h"
#include "VLServicesBitbucketAPIController.h"

// A Bitbucket account: a user name and a password, or tokens from the browser sign-in.
class VLServicesBitbucketAccountController : public VLServicesAccountFormController {
public:
    explicit VLServicesBitbucketAccountController(std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool needsAuthorization() const override;
    bool validate(ErrorPtr* error) const override;
    void validateCredentials() override;
    void cancel() override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

protected:
    qint64 browserAuthorizationMethod() const override
    {
        return qint64(VLServiceAccountAuthenticationMethod::AccessToken);
    }

private:
    void initOriginalServiceAccountCredentialsWithServiceAccount();

    VLServicesBitbucketAPIController m_apiController;
};
