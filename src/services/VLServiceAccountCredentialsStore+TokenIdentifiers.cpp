/*
 * Builds the service names under which the keychain files access and refresh tokens. Both public
 * identifiers go through tokenIdentifier with the same four values from the credentials and differ
 * only in the token type, so the two tokens of one account get separate items. Storing, reading
 * and removing a token all depend on getting the same string for the same credentials.
 */
#include "Assert.h"
#include "VLService.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAccountCredentialsStore.h"

QString
VLServiceAccountCredentialsStore::accessTokenIdentifier(const VLServiceAccountCredentials& credentials)
{
    return tokenIdentifier(credentials.serviceType, credentials.serviceAPIURL.toString(),
                           credentials.accountName, credentials.username, VLServiceTokenType::AccessToken);
}

QString
VLServiceAccountCredentialsStore::refreshTokenIdentifier(const VLServiceAccountCredentials& credentials)
{
    return tokenIdentifier(credentials.serviceType, credentials.serviceAPIURL.toString(),
                           credentials.accountName, credentials.username, VLServiceTokenType::RefreshToken);
}

QString VLServiceAccountCredentialsStore::tokenAccount(const VLServiceAccountCredentials& credentials)
{
    return credentials.username;
}

QString VLServiceAccountCredentialsStore::tokenIdentifier(VLServiceType serviceType,
                                                          const QString& apiURLString,
                                                          const QString& accountName, const QString& username,
                                                          VLServiceTokenType type)
{
    VL_PARAMETER_ASSERT(serviceType != VLServiceType::None, "serviceType");
    VL_PARAMETER_ASSERT(!username.isEmpty(), "username");
    const QString typeName = VLService::serviceTypeNameForServiceType(serviceType);
    VL_ASSERT(!typeName.isEmpty(),
              QStringLiteral("Expected service name for service type: %1").arg(quint64(serviceType)));
    QStringList parts{QStringLiteral("Velto"), typeName};
    // The account name wins over the URL. With account acme and user jane, the parts after the
    // type name are acme, jane and the token type; without an account name, a type that is not
    // private has just jane and the token type.
    if (!accountName.isEmpty())
        parts.append(accountName);
    else if (!apiURLString.isEmpty() && VLService::isPrivateServiceType(serviceType))
        parts.append(apiURLString);
    parts.append(username);
    parts.append(type == VLServiceTokenType::AccessToken ? QStringLiteral("PersonalAccessToken")
                                                         : QStringLiteral("RefreshToken"));
    return parts.join(QLatin1Char(':'));
}
