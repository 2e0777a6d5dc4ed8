#pragma once

#include "VLServicesAccountFormController.h"

// An Azure DevOps Server account: the server's host and a team-project collection (the default
// one when left empty), a user name and NTLM, a personal access token or basic authentication.
class VLServicesAzureDevOpsServerAccountController : public VLServicesAccountFormController {
public:
    explicit VLServicesAzureDevOpsServerAccountController(
        std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    // The collection of the form, "DefaultCollection" when empty.
    QString sanitizedCollectionName() const;
    // The host with the collection appended, unless the typed address already names it.
    QUrl normalizedAPIURL() const override;
    bool validate(ErrorPtr* error) const override;
    void validateCredentials() override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

private:
    void initOriginalServiceAccountCredentialsWithServiceAccount();
};
