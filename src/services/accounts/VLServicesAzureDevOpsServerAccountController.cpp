#include "VLServicesAzureDevOpsServerAccountController.h"

#include "KDURLAdditions.h"

using Method = VLServiceAccountAuthenticationMethod;

VLServicesAzureDevOpsServerAccountController::VLServicesAzureDevOpsServerAccountController(
    std::shared_ptr<VLServiceAccount> account)
    : VLServicesAccountFormController(VLServiceType::AzureDevOpsServer, std::move(account))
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
    // The stored address ends with the collection, which the form shows in its own field.
    host = stored->serviceAPIURL.resolved(QUrl(QStringLiteral(".."))).toString();
    collectionName = stored->accountName;
    username = stored->username;
    password = stored->password;
    privateToken = stored->accessToken;
}

QString VLServicesAzureDevOpsServerAccountController::sanitizedCollectionName() const
{
    return sanitized(collectionName.isEmpty() ? QStringLiteral("DefaultCollection") : collectionName);
}

QUrl VLServicesAzureDevOpsServerAccountController::normalizedAPIURL() const
{
    if (sanitizedHost().isEmpty())
        return QUrl();
    QUrl url(sanitizedHost());
    const QString collection = sanitizedCollectionName();
    if (!url.toString().toLower().contains(collection.toLower())) {
        QString path = url.path();
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        url.setPath(path + collection);
    }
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
           validateUniqueServiceHostUsername(error) &&
           ((method != Method::BasicAuth && method != Method::NTLM) || validateStringNotEmpty(password)) &&
           (method != Method::PrivateToken || validateStringNotEmpty(privateToken));
}

void VLServicesAzureDevOpsServerAccountController::validateCredentials()
{
    failUnavailable(QStringLiteral("Azure DevOps Server"));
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
