#pragma once

#include "GitHubAPIAuthorization.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServicesAPIAccountFormController.h"
#include "VLServicesGitHubAPIController.h"

// A GitHub Enterprise server's account: its host, a user name and a password or token. With the
// OAuth method the token comes from the server's authorizations: signed in with the user name and
// password (and a two-factor code when the server asks), the installation's record is created, or
// found again by its fingerprint and its token taken from the keychain by the record's hash, or
// else deleted and made anew.
class VLServicesGitHubEnterpriseAccountController
    : public VLServicesAPIAccountFormController<VLServicesGitHubAPIController,
                                                &VLServiceAPIClientFactory::gitHubAPICredentials> {
public:
    explicit VLServicesGitHubEnterpriseAccountController(std::shared_ptr<VLServiceAccount> account = nullptr);

    QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const override;
    bool needsAuthorization() const override;
    bool validate(ErrorPtr* error) const override;
    void authorize() override;
    bool needsReauthorization() const override;
    // Deletes the held record (a code asked for meanwhile goes with it), then makes a new one.
    void reauthorize() override;
    VLServiceAccountCredentials serviceAccountCredentials() const override;

    // The record held: found or created, none before.
    const std::optional<GitHubAPIAuthorization>& authorization() const { return m_authorization; }

private:
    void initOriginalServiceAccountCredentialsWithServiceAccount();
    // The user name and password with the two-factor code, for the authorization requests.
    GitHubAPICredentials authorizationCredentials() const;
    // What the token was got for; a changed form needs another.
    QString authorizedFormKey() const;
    void requestAuthorization(quint64 request);
    void fetchAllAuthorizations(quint64 request);
    void reauthorize(quint64 request);
    void controllerDidReceiveAuthorization(quint64 request);
    void authorizationDidFail(quint64 request, const ErrorPtr& error);
    // Takes the record's token, else the keychain's token whose hash the record shows.
    bool validateAuthorization(const GitHubAPIAuthorization& authorization);

    std::optional<GitHubAPIAuthorization> m_authorization;
    QString m_authorizedFormKey;
};
