#include "VLServicesAzureDevOpsServerAccountController.h"

#include "KDURLAdditions.h"
#include "VLServiceAPIClientFactory.h"

using Method = VLServiceAccountAuthenticationMethod;

VLServicesAzureDevOpsServerAccountController::VLServicesAzureDevOpsServerAccountController(
    std::shared_ptr<VLServiceAccount> account)
    : VLServicesAPIAccountFormController(VLServiceType::AzureDevOpsServer, std::move(account))
{
    authenticationMethodValue = qint64(Method::NTLM);
    if (serviceAccount())
        initOriginalServiceAccountCredentialsWithServiceAccount();
}

void VLServicesAzureDevOpsServerAccountController::initOriginalServiceAccountCredentialsWithServiceAccount()
{
    const auto stored = storedServiceAccountCredentials();
    authenticationMethodValue = qint64(stored ? stored->authenticationMethod : Method::None);
    if (!stored)
        return;
    host = stored->serviceAPIURL.toString();
    collectionName = stored->accountName;
    username = stored->username;
    password = stored->password;
    privateToken = stored->accessToken;
}

QString VLServicesAzureDevOpsServerAccountController::sanitizedCollectionName() const
{
    return sanitized(collectionName.isEmpty() ? QStringLiteral("DefaultCollection") : collectionName);
}

QUrl VLServicesAzureDevOpsServerAccountController::normalizedAPIURLForHost(const QString& typedHost) const
{
    // An address typed with the collection at its end names the server above it.
    QUrl url(typedHost);
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QString collection = QLatin1Char('/') + sanitizedCollectionName();
    if (path.endsWith(collection, Qt::CaseInsensitive))
        url.setPath(path.left(path.size() - collection.size()));
    return normalizedServiceHostURL(url);
}

QList<VLServiceAccountAuthenticationMethodInfo>
VLServicesAzureDevOpsServerAccountController::authenticationMethods() const
{
    return {{serviceType(), Method::NTLM},
            {serviceType(), Method::PrivateToken},
            {serviceType(), Method::BasicAuth}};
}

bool VLServicesAzureDevOpsServerAccountController::validate(ErrorPtr* error) const
{
    const auto method = Method(authenticationMethod());
    return validateStringNotEmpty(host) && validateHostFormat(error) && validateStringNotEmpty(username) &&
           validateUniqueServiceHostCollectionUsername(error) &&
           ((method != Method::BasicAuth && method != Method::NTLM) || validateStringNotEmpty(password)) &&
           (method != Method::PrivateToken || validateStringNotEmpty(privateToken));
}

VLServiceAccountCredentials VLServicesAzureDevOpsServerAccountController::serviceAccountCredentials() const
{
    auto credentials = newServiceAccountCredentials(normalizedAPIURL());
    credentials.accountName = sanitizedCollectionName();
    if (credentials.authenticationMethod == Method::BasicAuth ||
        credentials.authenticationMethod == Method::NTLM)
        credentials.password = password;
    else if (credentials.authenticationMethod == Method::PrivateToken)
        credentials.accessToken = privateToken;
    credentials.trustsServer = trustsServer;
    credentials.serverTrustExceptionCookie = serverTrustExceptionCookie;
    return credentials;
}
