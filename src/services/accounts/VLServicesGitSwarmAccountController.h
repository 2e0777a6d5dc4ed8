/*
 * Declares the GitSwarm account form, built on the GitLab API controller and credentials, with one
 * sign-in method and no browser authorization of its own.
 */
#pragma once

#include "VLServiceAPIClientFactory.h"
#include "VLServicesAPIAccountFormController.h"
#include "VLServicesGitLabAPIController.h"

// A GitSwarm server's account: host, user name, password and private token.
class VLServicesGitSwarmAccountController
    : public VLServicesAPIAccountFormController<VLServicesGitLabAPIController,
                                                &VLServiceAPIClientFactory::gitLabAPICredentials> {
public:
    explicit VLServicesGitSwarmAccountController(std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool validate(ErrorPtr* error) const override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

private:
    // Takes over the server's API version, which serviceAccountCredentials then writes into the
    // credentials.
    void didValidateCredentials() override;
    void initOriginalServiceAccountCredentialsWithServiceAccount();
};
