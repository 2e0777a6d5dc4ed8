#pragma once

#include "Error.h"
#include "VLServiceEnumerations.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <memory>
#include <optional>

class ManagedObjectContext;
class ObjectID;
class VLServiceAccount;

// Everything needed to talk to a service as one account. The secrets (password, tokens) live only
// in memory here; the record never holds them, the keychain does, and neither the description
// nor the dictionary form shows them.
class VLServiceAccountCredentials {
public:
    // The type's default API URL and token-for-HTTP flag; everything else empty.
    explicit VLServiceAccountCredentials(VLServiceType serviceType);
    // From the record, without secrets: its service's API URL and version replace the defaults.
    static VLServiceAccountCredentials
    serviceAccountCredentialsWithServiceAccount(const VLServiceAccount& account);
    // The account's credentials with their secrets, read inside the context: an organisation's are
    // its parent user account's (none, and no error, when it has none). Absent with the error of the
    // lookup or of the keychain.
    static std::optional<VLServiceAccountCredentials>
    serviceAccountCredentialsForServiceAccountWithID(const ObjectID& accountID, ManagedObjectContext& context,
                                                     ErrorPtr* error);

    bool isAuthenticationMethodBasicAuth() const
    {
        return is(VLServiceAccountAuthenticationMethod::BasicAuth);
    }
    bool isAuthenticationMethodPrivateToken() const
    {
        return is(VLServiceAccountAuthenticationMethod::PrivateToken);
    }
    bool isAuthenticationMethodAccessToken() const
    {
        return is(VLServiceAccountAuthenticationMethod::AccessToken);
    }
    bool isAuthenticationMethodSSHPassword() const
    {
        return is(VLServiceAccountAuthenticationMethod::SSHPassword);
    }
    bool isAuthenticationMethodSSHPrivateKey() const
    {
        return is(VLServiceAccountAuthenticationMethod::SSHPrivateKey);
    }
    bool isAuthenticationMethodNTLM() const { return is(VLServiceAccountAuthenticationMethod::NTLM); }

    // The API version and the token-for-HTTP flag take no part.
    bool isEqualToServiceAccountCredentials(const VLServiceAccountCredentials& other) const;
    // Whether password and token are set, never their values.
    QString description() const;
    // For logs and activity records: method name, API URL, account and user name.
    QVariantMap dictionaryRepresentation() const;

    // Typed credentials are checked by the API layer: VLServiceValidateAccountCredentialsOperation
    // and, behind the account dialogues, the type's API controller.
    VLServiceType serviceType = VLServiceType::None;
    VLServiceAccountAuthenticationMethod authenticationMethod = VLServiceAccountAuthenticationMethod::None;
    bool usesAccessTokenForHTTPRemoteURLs = false;
    QUrl serviceAPIURL;
    quint64 serviceAPIVersion = 0;
    QString accountName;
    QString username;
    QString userslug;
    QString password;
    QString accessToken;
    QString refreshToken;
    QUrl privateSSHKeyFileURL;
    bool trustsServer = false;
    QByteArray serverTrustExceptionCookie;

private:
    bool is(VLServiceAccountAuthenticationMethod method) const { return authenticationMethod == method; }
};
