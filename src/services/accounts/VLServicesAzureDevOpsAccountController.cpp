#include "VLServicesAzureDevOpsAccountController.h"

#include "VLServiceAPIClientFactory.h"
#include "VLServiceDefaults.h"

using Method = VLServiceAccountAuthenticationMethod;

VLServicesAzureDevOpsAccountController::VLServicesAzureDevOpsAccountController(
    std::shared_ptr<VLServiceAccount> account)
    : VLServicesAPIAccountFormController(VLServiceType::AzureDevOps, std::move(account))
{
    startOnFirstAvailableMethod();
    if (serviceAccount())
        initOriginalServiceAccountCredentialsWithServiceAccount();
}

void VLServicesAzureDevOpsAccountController::initOriginalServiceAccountCredentialsWithServiceAccount()
{
    const auto stored = storedServiceAccountCredentials();
    authenticationMethodValue = qint64(stored ? stored->authenticationMethod : Method::None);
    if (!stored)
        return;
    accountName = stored->accountName;
    username = stored->username;
    password = stored->password;
    privateToken = stored->accessToken;
}

QList<VLServiceAccountAuthenticationMethodInfo>
VLServicesAzureDevOpsAccountController::authenticationMethods() const
{
    return {{serviceType(), Method::AccessToken},
            {serviceType(), Method::PrivateToken},
            {QStringLiteral("Alternate Authentication Credentials"), qint64(Method::BasicAuth)}};
}

bool VLServicesAzureDevOpsAccountController::needsAuthorization() const
{
    return authenticationMethod() != qint64(Method::BasicAuth) && privateToken.isEmpty();
}

bool VLServicesAzureDevOpsAccountController::validate(ErrorPtr* error) const
{
    return validateStringNotEmpty(accountName) && validateStringNotEmpty(username) &&
           validateUniqueServiceAccountNameUsername(error) &&
           (authenticationMethod() != qint64(Method::BasicAuth) || validateStringNotEmpty(password)) &&
           (authenticationMethod() != qint64(Method::PrivateToken) || validateStringNotEmpty(privateToken));
}

VLServiceAccountCredentials VLServicesAzureDevOpsAccountController::serviceAccountCredentials() const
{
    // One address for every organisation; the client puts the organisation below it.
    QUrl apiURL;
    apiURL.setScheme(QStringLiteral("https"));
    apiURL.setHost(VLServiceDefaults::azureDevOpsHost());
    apiURL.setPath(QStringLiteral("/"));
    auto credentials = newServiceAccountCredentials(apiURL);
    credentials.accountName = sanitizedAccountName();
    if (credentials.authenticationMethod == Method::BasicAuth) {
        credentials.password = password;
    } else if (credentials.authenticationMethod == Method::PrivateToken) {
        credentials.accessToken = privateToken;
    } else if (credentials.authenticationMethod == Method::AccessToken) {
        credentials.accessToken = privateToken;
        credentials.refreshToken = refreshToken;
    }
    return credentials;
}

void VLServicesAzureDevOpsAccountController::storeAuthorization(
    const VLServiceOAuthAuthorization& authorization)
{
    // The form keeps a signed-in token where a typed one goes.
    privateToken = authorization.accessToken;
    refreshToken = authorization.refreshToken;
}
