#pragma once

#include "Error.h"
#include "VLServiceEnumerations.h"

#include <QString>
#include <QUrl>
#include <optional>

class VLServiceAccountCredentials;

enum class VLServiceTokenType { AccessToken, RefreshToken };

// Which keychain item holds which secret of an account, and under which names. The names are
// read back by the askpass helper while git runs and by every later run, so their forms never
// change: passwords are internet items under the keychain URL of a host URL with the user name,
// tokens generic items under a token identifier with the user name, key passphrases generic items
// under a fixed service and the key file's path. Names with control characters are refused, and
// secrets with a line end or NUL, rather than stored under a name nothing finds again.
class VLServiceAccountCredentialsStore {
public:
    bool createOrUpdateAPIPassword(const VLServiceAccountCredentials& credentials, ErrorPtr* error) const;
    // Empty with the keychain's error when there is no item.
    std::optional<QString> apiPassword(const VLServiceAccountCredentials& credentials, ErrorPtr* error) const;
    bool createOrUpdateGitRemotePassword(const QUrl& remoteURL,
                                         const VLServiceAccountCredentials& credentials,
                                         ErrorPtr* error) const;
    std::optional<QString> gitRemotePassword(const QUrl& remoteURL,
                                             const VLServiceAccountCredentials& credentials,
                                             ErrorPtr* error) const;
    bool createOrUpdateAccessToken(const VLServiceAccountCredentials& credentials, ErrorPtr* error) const;
    bool createOrUpdateRefreshToken(const VLServiceAccountCredentials& credentials, ErrorPtr* error) const;
    std::optional<QString> accessToken(const VLServiceAccountCredentials& credentials, ErrorPtr* error) const;
    std::optional<QString> refreshToken(const VLServiceAccountCredentials& credentials,
                                        ErrorPtr* error) const;
    bool createOrUpdatePasswordForPrivateKey(const QString& passphrase, const QUrl& keyFileURL,
                                             ErrorPtr* error) const;

    // Removing what is not there succeeds.
    bool removeAPIPassword(const VLServiceAccountCredentials& credentials, ErrorPtr* error) const;
    bool removeGitRemotePassword(const QUrl& remoteURL, const VLServiceAccountCredentials& credentials,
                                 ErrorPtr* error) const;
    bool removeTokens(const VLServiceAccountCredentials& credentials, ErrorPtr* error) const;

    // Token names (VLServiceAccountCredentialsStore+TokenIdentifiers.cpp).
    static QString accessTokenIdentifier(const VLServiceAccountCredentials& credentials);
    static QString refreshTokenIdentifier(const VLServiceAccountCredentials& credentials);
    static QString tokenAccount(const VLServiceAccountCredentials& credentials);
    // "Velto", the type name, the account name (else a private type's API URL, which brings its
    // own colons), the user name and the token type, joined by ":". Built and compared whole only.
    static QString tokenIdentifier(VLServiceType serviceType, const QString& apiURLString,
                                   const QString& accountName, const QString& username,
                                   VLServiceTokenType type);

    // Key passphrase names (VLServiceAccountCredentialsStore+PrivateKeyIdentifier.cpp).
    static QString privateKeyGenericPasswordServiceName();
    static QString privateKeyGenericPasswordAccountName(const QUrl& keyFileURL);

    // The keychain URL of a host URL and user (VLServiceAccountCredentialsStore+URLNormalization.cpp):
    // "svn+ssh" becomes "ssh", the user is set, then the keychain's normal form.
    static QUrl credentialsStoreURL(const QUrl& serviceHostURL, const QString& username);

    // A user name the keychain can name: no control characters.
    static bool validateName(const QString& name, ErrorPtr* error);
    // A secret Git's line protocol cannot be made to misread: no line end, no NUL.
    static bool validateSecret(const QString& secret, ErrorPtr* error);
};
