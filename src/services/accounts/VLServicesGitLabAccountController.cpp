/*
 * Runs the account form for public GitLab: it fills the fields from a stored account, checks them
 * and turns them back into credentials. The form counts its methods in GitLab's own numbering, so
 * the helper translates on the way in and again on the way out. Typed tokens and the browser
 * sign-in's token live in separate fields, and the chosen method decides which of the two is
 * checked and saved.
 */
#include "VLServicesGitLabAccountController.h"

#include "VLService.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServicesGitLabAccountAuthenticationHelper.h"

#include <QCoreApplication>

using GitLabMethod = VLServicesGitLabAuthenticationMethod;
using Helper = VLServicesGitLabAccountAuthenticationHelper;

VLServicesGitLabAccountController::VLServicesGitLabAccountController(
    std::shared_ptr<VLServiceAccount> account)
    : VLServicesAPIAccountFormController(VLServiceType::GitLab, std::move(account), VLServiceType::GitLab)
{
    startOnFirstAvailableMethod();
    if (serviceAccount())
        initOriginalServiceAccountCredentialsWithServiceAccount();
}

void VLServicesGitLabAccountController::initOriginalServiceAccountCredentialsWithServiceAccount()
{
    const auto stored = storedServiceAccountCredentials();
    // Stays None when the account has no stored credentials, replacing the method the constructor
    // had started on.
    authenticationMethodValue = qint64(GitLabMethod::None);
    if (!stored)
        return;
    username = stored->username;
    password = stored->password;
    privateToken = stored->accessToken;
    // The flag is passed along with the method because serviceAccountCredentials saves both; it is
    // true for a personal access token alone.
    authenticationMethodValue = qint64(Helper::gitLabAuthenticationMethodForServiceAuthenticationMethod(
        stored->authenticationMethod, stored->usesAccessTokenForHTTPRemoteURLs));
}

QList<VLServiceAccountAuthenticationMethodInfo>
VLServicesGitLabAccountController::authenticationMethods() const
{
    return {{QStringLiteral("Personal Access Token"), qint64(GitLabMethod::PersonalAccessToken)},
            {QStringLiteral("OAuth Access Token"), qint64(GitLabMethod::OAuthAccessToken)},
            {QStringLiteral("Private Token"), qint64(GitLabMethod::PrivateToken)}};
}

bool VLServicesGitLabAccountController::needsAuthorization() const
{
    return authenticationMethod() == qint64(GitLabMethod::OAuthAccessToken) && accessToken.isEmpty();
}

bool VLServicesGitLabAccountController::validate(ErrorPtr* error) const
{
    const auto method = GitLabMethod(authenticationMethod());
    // Stops at the first failure, and an empty field fails without setting an error. A personal
    // access token needs no password, the browser sign-in needs the password but no typed token,
    // and a private token needs both.
    return validateStringNotEmpty(username) &&
           validateUsernameFormat(QCoreApplication::translate("VLServicesAccountFormController",
                                                              "This GitLab username is not valid"),
                                  error) &&
           validateUniqueServiceUsername(error) &&
           ((method != GitLabMethod::OAuthAccessToken && method != GitLabMethod::PrivateToken) ||
            validateStringNotEmpty(password)) &&
           ((method != GitLabMethod::PersonalAccessToken && method != GitLabMethod::PrivateToken) ||
            validateStringNotEmpty(privateToken));
}

void VLServicesGitLabAccountController::didValidateCredentials()
{
    serverAPIVersion = m_apiController.serverAPIVersion();
}

VLServiceAccountCredentials VLServicesGitLabAccountController::serviceAccountCredentials() const
{
    const auto method = GitLabMethod(authenticationMethod());
    auto credentials = newServiceAccountCredentials(VLService::APIURLForPublicServiceType(serviceType()));
    credentials.authenticationMethod =
        Helper::serviceAuthenticationMethodForGitLabAuthenticationMethod(method);
    credentials.password = password;
    credentials.usesAccessTokenForHTTPRemoteURLs = method == GitLabMethod::PersonalAccessToken;
    if (method == GitLabMethod::PersonalAccessToken || method == GitLabMethod::PrivateToken) {
        // The typed token; no refresh token is set beside it, since only the other branch carries
        // one.
        credentials.accessToken = privateToken;
    } else {
        credentials.accessToken = accessToken;
        credentials.refreshToken = refreshToken;
    }
    return credentials;
}
