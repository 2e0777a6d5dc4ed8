#pragma once

#include <QString>
#include <QUrl>
#include <memory>

class VLGitRemoteConnectionOptions;
class VLServiceAccount;

// How git authenticates against a remote; the secret itself stays in the keychain.
enum class VLGitRemoteConnectionAuthenticationMethod {
    None = 0,
    Password = 1,
    ServiceAPIAccessToken = 2,
    SSHPrivateKey = 3,
};
enum class VLGitRemoteSCMType { Git = 1, SVN = 2 };
// The side of a remote a connection serves: fetch (downstream) or push (upstream).
enum class VLGitRemoteConnectionType { Downstream = 0, Upstream = 1 };

// How one remote URL is reached: the URL, Git or SVN, the authentication method with the keychain
// keys of its secret, the hosting service and account, TLS verification and the HTTP proxy.
// A value made on demand and read by operations on any thread once handed to them.
class VLGitRemoteConnection {
public:
    explicit VLGitRemoteConnection(QString remoteURL = {});

    // The keychain URL of the password when the URL requires authentication, else no method.
    static std::shared_ptr<VLGitRemoteConnection> remoteConnectionWithRemoteURL(const QString& remoteURL);
    static std::shared_ptr<VLGitRemoteConnection>
    remoteConnectionWithRemoteURL(const QString& remoteURL, quint64 serviceType,
                                  const QString& serviceIdentifier,
                                  const QString& serviceAccountIdentifier = {});
    static std::shared_ptr<VLGitRemoteConnection>
    passwordAuthenticationRemoteConnection(const QString& remoteURL, const QUrl& credentialsStoreRemoteURL,
                                           quint64 serviceType = 0, const QString& serviceIdentifier = {},
                                           const QString& serviceAccountIdentifier = {});
    static std::shared_ptr<VLGitRemoteConnection> tokenAuthenticationRemoteConnection(
        const QString& remoteURL, const QString& credentialsStoreTokenIdentifier,
        const QString& credentialsStoreTokenAccount, quint64 serviceType = 0,
        const QString& serviceIdentifier = {}, const QString& serviceAccountIdentifier = {});
    // The passphrase is looked up under the key file's standardized path and the fixed
    // private-key service name.
    static std::shared_ptr<VLGitRemoteConnection>
    privateKeyAuthenticationRemoteConnection(const QString& remoteURL, const QUrl& privateSSHKeyFileURL,
                                             quint64 serviceType = 0, const QString& serviceIdentifier = {},
                                             const QString& serviceAccountIdentifier = {});
    // The connection the stored options of a remote's URL give (null without a URL): their key
    // on an SSH URL, their proxy on an http(s) URL, their TLS skip on https; SVN for a git-svn remote.
    static std::shared_ptr<VLGitRemoteConnection>
    remoteConnectionWithRemoteConnectionOptions(const VLGitRemoteConnectionOptions& options);

    // Through a service account: its token where git over http(s) uses one, else its password
    // under the keychain URL of the service's remote host; its key on ssh. The names are the
    // account's own keychain names, so what the account stored answers git.
    static std::shared_ptr<VLGitRemoteConnection>
    remoteConnectionWithServiceAccount(const QString& remoteURL, const VLServiceAccount& account);

    // The keychain service name under which key passphrases are kept.
    static QString privateKeyPassphraseServiceName();

    QString remoteURL;
    VLGitRemoteConnectionAuthenticationMethod authenticationMethod =
        VLGitRemoteConnectionAuthenticationMethod::None;
    QUrl privateSSHKeyFileURL;
    quint64 serviceType = 0;
    QString serviceIdentifier;
    QString serviceAccountIdentifier;
    QUrl credentialsStoreRemoteURL;
    QString credentialsStoreTokenIdentifier;
    QString credentialsStoreTokenAccount;
    QString credentialsStorePrivateKeyIdentifier;
    QString credentialsStorePrivateKeyPath;
    VLGitRemoteSCMType scmType = VLGitRemoteSCMType::Git;
    bool skipsSSLVerification = false; // https only
    QUrl httpProxyURL;                 // http and https only
    // For a URL a hosting service named, not the user.
    bool allowsOnlyNetworkTransports = false;
    // http(s): git asks none of the user's credential helpers for the server, nor files there
    // what it is given.
    bool bypassesCredentialHelpers = false;
    // The runs of one dialogue's connection (its check, then the clone) share what the user typed
    // for git's prompts, in memory only: they are asked once. Never stored.
    QString promptSessionIdentifier;
    // The URL as the repository's configuration holds it or shall hold it, when its password (or
    // the lack of one) is not what the remote URL alone would give: a check of the remote's own URL
    // reaches the server as git would, and storing the connection writes this URL. It goes to git
    // through its environment or configuration, never as an argument. Never stored by Velto.
    QString configuredRemoteURL;

    bool isGitSCMType() const { return scmType == VLGitRemoteSCMType::Git; }
    bool isSVNSCMType() const { return scmType == VLGitRemoteSCMType::SVN; }
    bool isAuthenticationMethodNone() const
    {
        return authenticationMethod == VLGitRemoteConnectionAuthenticationMethod::None;
    }
    bool isAuthenticationMethodPassword() const
    {
        return authenticationMethod == VLGitRemoteConnectionAuthenticationMethod::Password;
    }
    bool isAuthenticationMethodServiceAPIAccessToken() const
    {
        return authenticationMethod == VLGitRemoteConnectionAuthenticationMethod::ServiceAPIAccessToken;
    }
    bool isAuthenticationMethodSSHPrivateKey() const
    {
        return authenticationMethod == VLGitRemoteConnectionAuthenticationMethod::SSHPrivateKey;
    }
};

using VLGitRemoteConnectionPtr = std::shared_ptr<const VLGitRemoteConnection>;
