/*
 * Runs the account form for a GitLab server the user names by host, from stored credentials to
 * checked fields and back. It shares the method numbering and the helper with the public GitLab
 * form, but offers typed tokens only. The server version held by the API controller is copied once
 * the credentials are validated and travels with them when they are built.
 */
#include "VLServicesGitLabCEEEAccountController.h"

#include "VLServiceAPIClientFactory.h"
#include "VLServicesGitLabAccountAuthenticationHelper.h"

using Method = VLServiceAccountAuthenticationMethod;
using GitLabMethod = VLServicesGitLabAuthenticationMethod;
using Helper = VLServicesGitLabAccountAuthenticationHelper;

VLServicesGitLabCEEEAccountController::VLServicesGitLabCEEEAccountController(
    std::shared_ptr<VLServiceAccount> account)
    : VLServicesAPIAccountFormController(VLServiceType::GitLabCEEE, std::move(account),
                                         VLServiceType::GitLabCEEE)
{
    // The default for a new account; a stored one replaces it below.
    authenticationMethodValue = qint64(GitLabMethod::PersonalAccessToken);
    if (serviceAccount())
        initOriginalServiceAccountCredentialsWithServiceAccount();
}

void VLServicesGitLabCEEEAccountController::initOriginalServiceAccountCredentialsWithServiceAccount()
{
    const auto stored = storedServiceAccountCredentials();
    // None remains if nothing is stored, so the form then has no method chosen.
    authenticationMethodValue = qint64(GitLabMethod::None);
    if (!stored)
        return;
    host = stored->serviceAPIURL.toString();
    username = stored->username;
    password = stored->password;
    // A browser sign-in is not offered on a server: such an account moves to a typed token.
    const bool signedIn = stored->authenticationMethod == Method::AccessToken;
    // The sign-in's token is dropped instead of shown as a typed one, so validate fails until the
    // user enters a personal access token.
    privateToken = signedIn ? QString() : stored->accessToken;
    authenticationMethodValue =
        signedIn ? qint64(GitLabMethod::PersonalAccessToken)
                 : qint64(Helper::gitLabAuthenticationMethodForServiceAuthenticationMethod(
                       stored->authenticationMethod, stored->usesAccessTokenForHTTPRemoteURLs));
}

QList<VLServiceAccountAuthenticationMethodInfo>
VLServicesGitLabCEEEAccountController::authenticationMethods() const
{
    return {{QStringLiteral("Personal Access Token"), qint64(GitLabMethod::PersonalAccessToken)},
            {QStringLiteral("Private Token"), qint64(GitLabMethod::PrivateToken)}};
}

bool VLServicesGitLabCEEEAccountController::validate(ErrorPtr* error) const
{
    const auto method = GitLabMethod(authenticationMethod());
    // The uniqueness check comes after the host and user name are known to be filled in. Unlike
    // the public GitLab form, this one makes no check of the user name's format.
    return validateStringNotEmpty(host) && validateHostFormat(error) && validateStringNotEmpty(username) &&
           validateUniqueServiceHostUsername(error) &&
           ((method != GitLabMethod::OAuthAccessToken && method != GitLabMethod::PrivateToken) ||
            validateStringNotEmpty(password)) &&
           ((method != GitLabMethod::PersonalAccessToken && method != GitLabMethod::PrivateToken) ||
            validateStringNotEmpty(privateToken));
}

void VLServicesGitLabCEEEAccountController::didValidateCredentials()
{
    serverAPIVersion = m_apiController.serverAPIVersion();
}

VLServiceAccountCredentials VLServicesGitLabCEEEAccountController::serviceAccountCredentials() const
{
    const auto method = GitLabMethod(authenticationMethod());
    auto credentials = newServiceAccountCredentials(normalizedAPIURL());
    // Set by didValidateCredentials, so credentials built before that carry whatever version the
    // form held earlier.
    credentials.serviceAPIVersion = serverAPIVersion;
    credentials.authenticationMethod =
        Helper::serviceAuthenticationMethodForGitLabAuthenticationMethod(method);
    credentials.password = password;
    credentials.trustsServer = trustsServer;
    credentials.serverTrustExceptionCookie = serverTrustExceptionCookie;
    // Saved for loading, where the helper takes it together with the stored method.
    credentials.usesAccessTokenForHTTPRemoteURLs = method == GitLabMethod::PersonalAccessToken;
    if (method == GitLabMethod::PersonalAccessToken || method == GitLabMethod::PrivateToken)
        credentials.accessToken = privateToken;
    return credentials;
}
