#pragma once

#include "VLServiceAPIClientFactory.h"
#include "VLServicesAPIAccountFormController.h"
#include "VLServicesAzureDevOpsAPIController.h"

// An Azure DevOps Server account: the server's host and a team-project collection (the default
// one when left empty), a user name and NTLM, a personal access token or basic authentication.
class VLServicesAzureDevOpsServerAccountController
    : public VLServicesAPIAccountFormController<VLServicesAzureDevOpsAPIController,
                                                &VLServiceAPIClientFactory::azureDevOpsAPICredentials> {
public:
    explicit VLServicesAzureDevOpsServerAccountController(
        std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    // The collection of the form, "DefaultCollection" when empty.
    QString sanitizedCollectionName() const;
    bool validate(ErrorPtr* error) const override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

protected:
    // The server's address; a collection typed at its end is left to the collection field.
    QUrl normalizedAPIURLForHost(const QString& typedHost) const override;

private:
    void initOriginalServiceAccountCredentialsWithServiceAccount();
};
