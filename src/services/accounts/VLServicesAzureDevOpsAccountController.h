#pragma once

#include "VLServiceAPIClientFactory.h"
#include "VLServicesAPIAccountFormController.h"
#include "VLServicesAzureDevOpsAPIController.h"

// An Azure DevOps account: the organisation name, a user name and a browser sign-in, a personal
// access token or alternate credentials.
class VLServicesAzureDevOpsAccountController
    : public VLServicesAPIAccountFormController<VLServicesAzureDevOpsAPIController,
                                                &VLServiceAPIClientFactory::azureDevOpsAPICredentials> {
public:
    explicit VLServicesAzureDevOpsAccountController(std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool needsAuthorization() const override;
    bool validate(ErrorPtr* error) const override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

protected:
    qint64 browserAuthorizationMethod() const override
    {
        return qint64(VLServiceAccountAuthenticationMethod::AccessToken);
    }
    void storeAuthorization(const VLServiceOAuthAuthorization& authorization) override;

private:
    void initOriginalServiceAccountCredentialsWithServiceAccount();
};
