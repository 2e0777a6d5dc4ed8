#include "VLGitRemoteConnection.h"

#include "Assert.h"
#include "KDURLAdditions.h"
#include "VLGitRemote.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRemoteURL.h"
#include "VLGitURLHelpers.h"

VLGitRemoteConnection::VLGitRemoteConnection(QString remoteURL)
    : remoteURL(std::move(remoteURL))
{
}

QString VLGitRemoteConnection::privateKeyPassphraseServiceName()
{
    return QStringLiteral("com.kadrano.Velto2.PrivateKey");
}

std::shared_ptr<VLGitRemoteConnection>
VLGitRemoteConnection::remoteConnectionWithRemoteURL(const QString& remoteURL)
{
    const VLGitRemoteURL url(remoteURL);
    if (url.requiresAuthentication()) {
        const QUrl keychainURL = VLGitURLHelpers::normalizedKeychainURL(
            VLGitURLHelpers::URLByDeletingPathAndQueryString(url.normalizedURL()));
        return passwordAuthenticationRemoteConnection(remoteURL, keychainURL);
    }
    return std::make_shared<VLGitRemoteConnection>(remoteURL);
}

std::shared_ptr<VLGitRemoteConnection>
VLGitRemoteConnection::remoteConnectionWithRemoteURL(const QString& remoteURL, quint64 serviceType,
                                                     const QString& serviceIdentifier,
                                                     const QString& serviceAccountIdentifier)
{
    auto connection = std::make_shared<VLGitRemoteConnection>(remoteURL);
    connection->serviceType = serviceType;
    connection->serviceIdentifier = serviceIdentifier;
    connection->serviceAccountIdentifier = serviceAccountIdentifier;
    return connection;
}

std::shared_ptr<VLGitRemoteConnection> VLGitRemoteConnection::passwordAuthenticationRemoteConnection(
    const QString& remoteURL, const QUrl& credentialsStoreRemoteURL, quint64 serviceType,
    const QString& serviceIdentifier, const QString& serviceAccountIdentifier)
{
    VL_PARAMETER_ASSERT(credentialsStoreRemoteURL.isValid(), "credentialsStoreRemoteURL");
    auto connection =
        remoteConnectionWithRemoteURL(remoteURL, serviceType, serviceIdentifier, serviceAccountIdentifier);
    connection->authenticationMethod = VLGitRemoteConnectionAuthenticationMethod::Password;
    connection->credentialsStoreRemoteURL = credentialsStoreRemoteURL;
    return connection;
}

std::shared_ptr<VLGitRemoteConnection> VLGitRemoteConnection::tokenAuthenticationRemoteConnection(
    const QString& remoteURL, const QString& credentialsStoreTokenIdentifier,
    const QString& credentialsStoreTokenAccount, quint64 serviceType, const QString& serviceIdentifier,
    const QString& serviceAccountIdentifier)
{
    VL_PARAMETER_ASSERT(!credentialsStoreTokenIdentifier.isEmpty(), "credentialsStoreTokenIdentifier");
    VL_PARAMETER_ASSERT(!credentialsStoreTokenAccount.isEmpty(), "credentialsStoreTokenAccount");
    auto connection =
        remoteConnectionWithRemoteURL(remoteURL, serviceType, serviceIdentifier, serviceAccountIdentifier);
    connection->authenticationMethod = VLGitRemoteConnectionAuthenticationMethod::ServiceAPIAccessToken;
    connection->credentialsStoreTokenIdentifier = credentialsStoreTokenIdentifier;
    connection->credentialsStoreTokenAccount = credentialsStoreTokenAccount;
    return connection;
}

std::shared_ptr<VLGitRemoteConnection> VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
    const QString& remoteURL, const QUrl& privateSSHKeyFileURL, quint64 serviceType,
    const QString& serviceIdentifier, const QString& serviceAccountIdentifier)
{
    VL_PARAMETER_ASSERT(privateSSHKeyFileURL.isLocalFile(), "privateSSHKeyFileURL");
    auto connection =
        remoteConnectionWithRemoteURL(remoteURL, serviceType, serviceIdentifier, serviceAccountIdentifier);
    connection->authenticationMethod = VLGitRemoteConnectionAuthenticationMethod::SSHPrivateKey;
    connection->privateSSHKeyFileURL = privateSSHKeyFileURL;
    connection->credentialsStorePrivateKeyPath = KDNormalizedPath(privateSSHKeyFileURL.toLocalFile());
    connection->credentialsStorePrivateKeyIdentifier = privateKeyPassphraseServiceName();
    return connection;
}

std::shared_ptr<VLGitRemoteConnection> VLGitRemoteConnection::remoteConnectionWithRemoteConnectionOptions(
    const VLGitRemoteConnectionOptions& options)
{
    const VLGitRemoteURL url(options.remoteURL());
    if (url.URLString().isEmpty())
        return nullptr;
    // Pending(services): the options' service and account (host matching, account keys) choose the
    // connection once service accounts carry their hosts and authentication methods.
    std::shared_ptr<VLGitRemoteConnection> connection;
    if (!options.privateKeyPath().isEmpty() && url.isSSHProtocol())
        connection = privateKeyAuthenticationRemoteConnection(url.URLString(),
                                                              QUrl::fromLocalFile(options.privateKeyPath()));
    else
        connection = remoteConnectionWithRemoteURL(url.URLString());
    if (url.isHTTPProtocol()) {
        connection->skipsSSLVerification = options.skipsSSLCertificateVerification();
        // Kept, so that a connection written back (URL edits, undo, restore) does not drop it.
        if (!options.httpProxy().isEmpty())
            connection->httpProxyURL = QUrl(options.httpProxy());
    }
    if (const auto remote = options.remote(); remote && remote->isSVNRemote())
        connection->scmType = VLGitRemoteSCMType::SVN;
    return connection;
}
