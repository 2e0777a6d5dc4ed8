/*
 * Holds the values needed to sign in to a service as a plain copy, detached from the account
 * object. A value starts from the defaults of its service type and is then overwritten from an
 * account; the secrets are read in later, from the keychain. Comparison takes the secrets into
 * account, while the text and dictionary forms keep them out.
 */
#include "VLServiceAccountCredentials.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLSecretRedactor.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceDefaultsManager.h"
#include "VLServiceHelpers.h"

// Only the API URL and the token setting depend on the type; the other members keep their initial
// values.
VLServiceAccountCredentials::VLServiceAccountCredentials(VLServiceType type)
    : serviceType(type)
{
    const VLServiceDefaultsManager& defaults = VLServiceDefaultsManager::defaultManager();
    serviceAPIURL = defaults.defaultValueForServiceAPIURLForServiceType(type);
    usesAccessTokenForHTTPRemoteURLs =
        defaults.defaultValueForUsesAccessTokenForHTTPRemoteURLsForServiceType(type);
}

// Must run where the account may be read, as the loading code does inside performAndWait().
// Password and tokens are not set here. Without a service the type is None, the version 0 and the
// URL empty, replacing the constructor's default.
VLServiceAccountCredentials
VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(const VLServiceAccount& account)
{
    const auto service = account.service();
    VLServiceAccountCredentials credentials(service ? service->type() : VLServiceType::None);
    credentials.authenticationMethod = account.authenticationMethod();
    credentials.usesAccessTokenForHTTPRemoteURLs = account.usesAccessTokenForHTTPRemoteURLs();
    credentials.serviceAPIURL = service ? service->apiURL() : QUrl();
    credentials.serviceAPIVersion = service ? service->apiVersion() : 0;
    credentials.accountName = account.accountName();
    credentials.username = account.username();
    credentials.userslug = account.slug();
    credentials.trustsServer = account.trustsServer();
    credentials.serverTrustExceptionCookie = account.serverTrustExceptionCookie();
    credentials.privateSSHKeyFileURL = account.privateSSHKeyFileURL();
    return credentials;
}

// The API version and the token setting for HTTP remotes are not compared, so values that differ
// only there are equal.
bool VLServiceAccountCredentials::isEqualToServiceAccountCredentials(
    const VLServiceAccountCredentials& other) const
{
    return authenticationMethod == other.authenticationMethod && serviceType == other.serviceType &&
           serviceAPIURL == other.serviceAPIURL && KDEqualStrings(accountName, other.accountName) &&
           KDEqualStrings(username, other.username) && KDEqualStrings(userslug, other.userslug) &&
           KDEqualStrings(password, other.password) && KDEqualStrings(accessToken, other.accessToken) &&
           KDEqualStrings(refreshToken, other.refreshToken) &&
           privateSSHKeyFileURL == other.privateSSHKeyFileURL && trustsServer == other.trustsServer &&
           serverTrustExceptionCookie == other.serverTrustExceptionCookie;
}

QString VLServiceAccountCredentials::description() const
{
    // Tells a missing secret from one that is present without showing it.
    const auto masked = [](const QString& secret) {
        return secret.isEmpty() ? QStringLiteral("(none)") : QString::fromLatin1(VLRedactedText);
    };
    return QStringLiteral("<VLServiceAccountCredentials serviceType: %1, serviceAPIURL: %2, accountName: %3, "
                          "username: %4, authenticationMethod: %5, password: %6, accessToken: %7>")
        .arg(quint64(serviceType))
        .arg(serviceAPIURL.toString(), accountName, username)
        .arg(qint64(authenticationMethod))
        .arg(masked(password), masked(accessToken));
}

// Leaves out password, tokens and key file. The authentication method is there in every case, the
// other entries only when not empty, so a missing key means an unset value.
QVariantMap VLServiceAccountCredentials::dictionaryRepresentation() const
{
    QVariantMap dictionary{
        {QStringLiteral("authenticationMethod"),
         VLServiceHelpers::stringRepresentationForAuthenticationMethod(authenticationMethod)}};
    if (!serviceAPIURL.isEmpty())
        dictionary.insert(QStringLiteral("serviceAPIURL"), serviceAPIURL.toString());
    if (!accountName.isEmpty())
        dictionary.insert(QStringLiteral("accountName"), accountName);
    if (!username.isEmpty())
        dictionary.insert(QStringLiteral("username"), username);
    return dictionary;
}
