/*
 * Runs the account form for a GitSwarm server, which is reached through the GitLab API controller.
 * Its single method is held as the service's own enumeration value, so no helper translates it,
 * unlike in the GitLab forms. Stored credentials fill the fields, validation checks them, and new
 * credentials are built from the fields together with the server version taken from the API
 * controller.
 */
#include "VLServicesGitSwarmAccountController.h"

#include "VLServiceAPIClientFactory.h"

#include <QCoreApplication>

using Method = VLServiceAccountAuthenticationMethod;

VLServicesGitSwarmAccountController::VLServicesGitSwarmAccountController(
    std::shared_ptr<VLServiceAccount> account)
    : VLServicesAPIAccountFormController(VLServiceType::GitSwarm, std::move(account), VLServiceType::GitSwarm)
{
    authenticationMethodValue = qint64(Method::PrivateToken);
    if (serviceAccount())
        initOriginalServiceAccountCredentialsWithServiceAccount();
}

void VLServicesGitSwarmAccountController::initOriginalServiceAccountCredentialsWithServiceAccount()
{
    const auto stored = storedServiceAccountCredentials();
    // Taken over unconverted; without stored credentials the method is None.
    authenticationMethodValue = qint64(stored ? stored->authenticationMethod : Method::None);
    if (!stored)
        return;
    host = stored->serviceAPIURL.toString();
    username = stored->username;
    password = stored->password;
    const bool signedIn = stored->authenticationMethod == Method::AccessToken;
    // An access token from a sign-in is not kept as a private token: the field is emptied and the
    // method moved to Private Token, so the user must type one.
    privateToken = signedIn ? QString() : stored->accessToken;
    if (signedIn)
        authenticationMethodValue = qint64(Method::PrivateToken);
}

QList<VLServiceAccountAuthenticationMethodInfo>
VLServicesGitSwarmAccountController::authenticationMethods() const
{
    return {{QStringLiteral("Private Token"), qint64(Method::PrivateToken)}};
}

bool VLServicesGitSwarmAccountController::validate(ErrorPtr* error) const
{
    // The password is required whatever the method, the token only for Private Token.
    return validateStringNotEmpty(host) && validateHostFormat(error) && validateStringNotEmpty(username) &&
           validateUsernameFormat(QCoreApplication::translate("VLServicesAccountFormController",
                                                              "This GitLab username is not valid"),
                                  error) &&
           validateUniqueServiceHostUsername(error) && validateStringNotEmpty(password) &&
           (authenticationMethod() != qint64(Method::PrivateToken) || validateStringNotEmpty(privateToken));
}

void VLServicesGitSwarmAccountController::didValidateCredentials()
{
    serverAPIVersion = m_apiController.serverAPIVersion();
}

VLServiceAccountCredentials VLServicesGitSwarmAccountController::serviceAccountCredentials() const
{
    auto credentials = newServiceAccountCredentials(normalizedAPIURL());
    credentials.serviceAPIVersion = serverAPIVersion;
    credentials.password = password;
    credentials.trustsServer = trustsServer;
    credentials.serverTrustExceptionCookie = serverTrustExceptionCookie;
    // The method comes from newServiceAccountCredentials; nothing in this function sets it.
    if (credentials.authenticationMethod == Method::PrivateToken)
        credentials.accessToken = privateToken;
    return credentials;
}
