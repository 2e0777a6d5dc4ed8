#include "VLServicesGitHubEnterpriseAccountController.h"

#include "VLServiceAPIClientFactory.h"

#include <QCoreApplication>

using Method = VLServiceAccountAuthenticationMethod;

VLServicesGitHubEnterpriseAccountController::VLServicesGitHubEnterpriseAccountController(
    std::shared_ptr<VLServiceAccount> account)
    : VLServicesAccountFormController(VLServiceType::GitHubEnterprise, std::move(account))
{
    startOnFirstAvailableMethod();
    if (serviceAccount())
        initOriginalServiceAccountCredentialsWithServiceAccount();
}

void VLServicesGitHubEnterpriseAccountController::initOriginalServiceAccountCredentialsWithServiceAccount()
{
    const auto stored = storedServiceAccountCredentials();
    authenticationMethodValue = qint64(stored ? stored->authenticationMethod : Method::None);
    if (!stored)
        return;
    host = stored->serviceAPIURL.toString();
    username = stored->username;
    // A personal access token is edited in the password field.
    password = stored->authenticationMethod == Method::PrivateToken ? stored->accessToken : stored->password;
}

QList<VLServiceAccountAuthenticationMethodInfo>
VLServicesGitHubEnterpriseAccountController::authenticationMethods() const
{
    return {{serviceType(), Method::AccessToken},
            {serviceType(), Method::PrivateToken},
            {serviceType(), Method::BasicAuth}};
}

bool VLServicesGitHubEnterpriseAccountController::needsAuthorization() const
{
    return authenticationMethod() == qint64(Method::AccessToken) && accessToken.isEmpty();
}

bool VLServicesGitHubEnterpriseAccountController::isAuthenticationMethodAvailable(qint64 method,
                                                                                  QString* hint) const
{
    if (method != qint64(Method::AccessToken))
        return true;
    // Pending(GitHub Enterprise authorizations): a token made by the server's authorizations API.
    if (hint)
        *hint = QCoreApplication::translate(
            "VLServicesAccountFormController",
            "Signing in through the server's authorizations is not available yet: "
            "use a personal access token.");
    return false;
}

bool VLServicesGitHubEnterpriseAccountController::validate(ErrorPtr* error) const
{
    return validateStringNotEmpty(host) && validateHostFormat(error) && validateStringNotEmpty(username) &&
           validateUsernameFormat(QCoreApplication::translate("VLServicesAccountFormController",
                                                              "This GitHub username is not valid"),
                                  error) &&
           validateUniqueServiceHostUsername(error) && validateStringNotEmpty(password);
}

void VLServicesGitHubEnterpriseAccountController::validateCredentials()
{
    if (m_gitHubAPIController.isLoading())
        return;
    const quint64 request = beginRequest();
    m_gitHubAPIController.validateCredentials(
        VLServiceAPIClientFactory::gitHubAPICredentials(serviceAccountCredentials()),
        [this, request](const ErrorPtr& error) { finishCheck(request, error); });
}

void VLServicesGitHubEnterpriseAccountController::cancel()
{
    VLServicesAccountFormController::cancel();
    m_gitHubAPIController.cancel();
}

VLServiceAccountCredentials VLServicesGitHubEnterpriseAccountController::serviceAccountCredentials() const
{
    auto credentials = newServiceAccountCredentials(normalizedAPIURL());
    credentials.trustsServer = trustsServer;
    credentials.serverTrustExceptionCookie = serverTrustExceptionCookie;
    if (credentials.authenticationMethod == Method::BasicAuth)
        credentials.password = password;
    else if (credentials.authenticationMethod == Method::PrivateToken)
        credentials.accessToken = password;
    else if (credentials.authenticationMethod == Method::AccessToken)
        credentials.accessToken = accessToken;
    return credentials;
}
