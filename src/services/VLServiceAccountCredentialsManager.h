#pragma once

#include "Error.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAccountCredentialsStore.h"

#include <QList>
#include <QUrl>
#include <memory>
#include <optional>

class VLService;
class VLServiceAccount;

enum class VLServiceAccountCredentialsStoreStrategy {
    Nothing = 0,
    Passwords = 1,
    Tokens = 2,
    CustomSSHPassword = 3,
    CustomSSHPrivateKey = 4,
};

// Which secrets an account's authentication method keeps, in the keychain and in Git's helpers
// for the service's http(s) remote hosts. Made on the service record's thread (it keeps what it
// needs of the service); afterwards usable from any thread. Git runs here: not on the main thread.
class VLServiceAccountCredentialsManager {
public:
    explicit VLServiceAccountCredentialsManager(const VLService& service);

    static VLServiceAccountCredentialsStoreStrategy
    credentialsStoreStrategyForServiceAccountCredentials(const VLServiceAccountCredentials& credentials);

    // Empty for an account without method, with no error. A missing item leaves its secret empty
    // and the keychain's error in `error`; the credentials still come back.
    std::optional<VLServiceAccountCredentials>
    serviceAccountCredentialsForServiceAccount(const VLServiceAccount& account, ErrorPtr* error) const;
    // The secrets of the credentials' method read into them, on any thread: a keychain read waits
    // on the keyring daemon, and no record context need be held meanwhile. Errors as above.
    void readSecretsIntoServiceAccountCredentials(VLServiceAccountCredentials& credentials,
                                                  ErrorPtr* error) const;
    bool storeServiceAccountCredentials(const VLServiceAccountCredentials& credentials,
                                        ErrorPtr* error) const;
    // Every item and helper entry the method's strategy writes; for a removed account.
    bool removeServiceAccountCredentials(const VLServiceAccountCredentials& credentials,
                                         ErrorPtr* error) const;

    const VLServiceAccountCredentialsStore& store() const { return m_store; }

private:
    bool storePasswords(const VLServiceAccountCredentials& credentials, ErrorPtr* error) const;
    bool storeTokens(const VLServiceAccountCredentials& credentials, ErrorPtr* error) const;
    QUrl tokenHostURL(const QUrl& hostURL, const VLServiceAccountCredentials& credentials) const;

    VLServiceType m_serviceType = VLServiceType::None;
    bool m_usesOAuthRefreshTokens = false;
    QString m_defaultHTTPUsername;
    QList<QUrl> m_httpRemoteHostURLs;
    VLServiceAccountCredentialsStore m_store;
};
