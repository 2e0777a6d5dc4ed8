/*
 * Ties the shared account form to Bitbucket's API controller and credentials through its template
 * arguments, and overrides the sign-in methods offered, the need for authorization, the input
 * checks and the credentials built.
 */
#pragma once

#include "VLServiceAPIClientFactory.h"
#include "VLServicesAPIAccountFormController.h"
#include "VLServicesBitbucketAPIController.h"

// A Bitbucket account: a user name and a password, or tokens from the browser sign-in.
class VLServicesBitbucketAccountController
    : public VLServicesAPIAccountFormController<VLServicesBitbucketAPIController,
                                                &VLServiceAPIClientFactory::bitbucketAPICredentials> {
public:
    explicit VLServicesBitbucketAccountController(std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool needsAuthorization() const override;
    bool validate(ErrorPtr* error) const override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

protected:
    // The browser sign-in ends in tokens rather than a password, so it counts as AccessToken.
    qint64 browserAuthorizationMethod() const override
    {
        return qint64(VLServiceAccountAuthenticationMethod::AccessToken);
    }

private:
    void initOriginalServiceAccountCredentialsWithServiceAccount();
};
