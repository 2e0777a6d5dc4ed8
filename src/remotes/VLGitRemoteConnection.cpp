/*
 * Decides how git will authenticate for a remote URL and packs the answer into one connection
 * value, holding keychain lookup keys rather than secrets. Stored remote options are the richest
 * way in: they are resolved to a service account, a private key or the bare URL, in that order,
 * and the TLS, proxy and SVN settings are laid on top. The account path picks token, password or
 * key by protocol. The password, token and key factories check their lookup keys, then start from
 * the same plain builder, which leaves the method at none until they set it.
 */
#include "VLGitRemoteConnection.h"

#include "Assert.h"
#include "KDURLAdditions.h"
#include "ManagedObjectContext.h"
#include "VLGitRemote.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRemoteURL.h"
#include "VLGitURLHelpers.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAccountCredentialsStore.h"
#include "VLServiceHostURLMatcher.h"
#include "VLServiceRemoteAccounts.h"

#include <algorithm>

VLGitRemoteConnection::VLGitRemoteConnection(QString remoteURL)
    : remoteURL(std::move(remoteURL))
{
}

QString VLGitRemoteConnection::privateKeyPassphraseServiceName()
{
    return VLServiceAccountCredentialsStore::privateKeyGenericPasswordServiceName();
}

namespace {

// The URL's user is one that several token accounts of its service share ("x-token-auth"): git's
// helper entry for it holds whichever account's token Velto filed last, for a repository none of
// them was found to own, and a refusal here makes git erase that entry.
bool namesSharedTokenUser(const QString& remoteURL, std::shared_ptr<ManagedObjectContext> context)
{
    // A scheme-aware URL is needed for the match, so the remote's text is converted by the
    // matcher's own helper first.
    const QUrl url = VLServiceHostURLMatcher::URLFromGitRemoteURL(remoteURL);
    // A lookup that yields no value counts as an empty list, so the answer is then false and the
    // user's credential helpers stay in use.
    const auto accounts = VLServiceHostURLMatcher(std::move(context))
                              .serviceAccountsForRemoteURL(url)
                              .value_or(QList<std::shared_ptr<VLServiceAccount>>());
    // Sharing starts at two: two live token accounts give 2 > 1, true, while one live account
    // beside one marked for deletion gives 1, false. Accounts that sign in with a password over
    // HTTP are not counted.
    return std::count_if(accounts.cbegin(), accounts.cend(), [](const auto& account) {
               return !account->isMarkedForDeletion() && account->needsAccessTokenForHTTPRemoteURLs();
           }) > 1;
}

} // namespace

std::shared_ptr<VLGitRemoteConnection>
VLGitRemoteConnection::remoteConnectionWithServiceAccount(const QString& remoteURL,
                                                          const VLServiceAccount& account)
{
    // The branches run from special to general. The token test has to precede the general HTTP
    // one, which would otherwise claim token accounts and look for a password, and the SSH
    // password test precedes the key test, so an account set to password ignores any key file it
    // also has.
    const VLGitRemoteURL url(remoteURL);
    const auto service = account.service();
    // An account without a service yields type 0 and an empty identifier; the connection doctor
    // reads type 0 as a remote with no hosting service.
    const quint64 type = service ? quint64(service->type()) : 0;
    const QString serviceID = service ? service->uuid() : QString();
    const auto credentials =
        VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(account);
    if (url.isHTTPProtocol() && account.needsAccessTokenForHTTPRemoteURLs())
        return tokenAuthenticationRemoteConnection(
            remoteURL, VLServiceAccountCredentialsStore::accessTokenIdentifier(credentials),
            VLServiceAccountCredentialsStore::tokenAccount(credentials), type, serviceID, account.uuid());
    if (url.isHTTPProtocol()) {
        // The host URL the account's password was stored under: the service's that the remote
        // lies below, else the remote's own server.
        const QString text = url.normalizedURL().toString(QUrl::FullyEncoded).toLower();
        QUrl host = VLGitURLHelpers::URLByDeletingPathAndQueryString(url.normalizedURL());
        for (const QUrl& candidate : service ? service->allHTTPRemoteHostURLs() : QList<QUrl>())
            if (text.startsWith(candidate.toString(QUrl::FullyEncoded).toLower()))
                host = candidate;
        // The user in the lookup URL is the account's, whatever user the remote URL itself names.
        return passwordAuthenticationRemoteConnection(
            remoteURL, VLServiceAccountCredentialsStore::credentialsStoreURL(host, account.username()), type,
            serviceID, account.uuid());
    }
    // Stored under the server's address and the account's user, where the helper finds it for
    // ssh's password prompt of that host and port.
    if (url.isSSHProtocol() &&
        account.authenticationMethod() == VLServiceAccountAuthenticationMethod::SSHPassword)
        return passwordAuthenticationRemoteConnection(
            remoteURL,
            VLServiceAccountCredentialsStore::credentialsStoreURL(
                VLGitURLHelpers::URLByDeletingPathAndQueryString(url.normalizedURL()), account.username()),
            type, serviceID, account.uuid());
    // The local-file test mirrors the assertion in the key factory; an account without such a key
    // falls through to the plain connection instead of tripping it.
    if (url.isSSHProtocol() && account.privateSSHKeyFileURL().isLocalFile())
        return privateKeyAuthenticationRemoteConnection(remoteURL, account.privateSSHKeyFileURL(), type,
                                                        serviceID, account.uuid());
    // No method is set here, but the service and account identifiers are still recorded, so the
    // doctor does not report the account as unconfigured.
    return remoteConnectionWithRemoteURL(remoteURL, type, serviceID, account.uuid());
}

std::shared_ptr<VLGitRemoteConnection>
VLGitRemoteConnection::remoteConnectionWithRemoteURL(const QString& remoteURL)
{
    const VLGitRemoteURL url(remoteURL);
    if (url.requiresAuthentication()) {
        // Path and query are cut off first, so remotes on one server share a keychain URL instead
        // of having one per repository.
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
    // Does no inspection of the URL, unlike the one-argument overload. The password factory must
    // build on this one: the other calls that factory for URLs requiring authentication, and the
    // two would recurse without end.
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
    // Identifier and account together form the key under which the token is looked up, so neither
    // may be empty.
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
    // The key's location is kept in two forms: the URL as given, whose path the doctor compares
    // with the key path in git's environment, and the normalized path, which serves the passphrase
    // lookup.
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
    std::shared_ptr<VLGitRemoteConnection> connection;
    const auto context = options.managedObjectContext();
    std::shared_ptr<VLServiceAccount> account;
    if (context) {
        // An identifier that finds no account is not final; the match by URL below is tried next.
        // Without a context neither lookup runs, and the key or the bare URL decides.
        if (!options.serviceAccountIdentifier().isEmpty())
            account = VLServiceAccount::fetchServiceAccountWithUUID(options.serviceAccountIdentifier(),
                                                                    *context, nullptr);
        // The configuration keeps the identifier of the account's service and user; a remote that
        // names none (one Publish added, one added by hand) is the account's whose service and user
        // its URL names. The matcher is built afresh: the shared one is not renewed when an account
        // brings a new service.
        if (!account)
            account = VLServiceRemoteAccounts::serviceAccountForRemoteConnectionOptions(
                options, VLServiceHostURLMatcher(context));
    }
    // An account wins over a stored private key path, even when the account itself ends up with no
    // method. A key path on a URL that is not SSH is ignored and the bare URL decides.
    if (account)
        connection = remoteConnectionWithServiceAccount(url.URLString(), *account);
    else if (!options.privateKeyPath().isEmpty() && url.isSSHProtocol())
        connection = privateKeyAuthenticationRemoteConnection(url.URLString(),
                                                              QUrl::fromLocalFile(options.privateKeyPath()));
    else
        connection = remoteConnectionWithRemoteURL(url.URLString());
    // Asked as for any remote without an account instead.
    if (!account && context && url.isHTTPProtocol())
        connection->bypassesCredentialHelpers = namesSharedTokenUser(url.URLString(), context);
    // On other protocols the stored TLS and proxy options are left out and the defaults stand.
    if (url.isHTTPProtocol()) {
        connection->skipsSSLVerification = options.skipsSSLCertificateVerification();
        // Kept, so that a connection written back (URL edits, undo, restore) does not drop it.
        if (!options.httpProxy().isEmpty())
            connection->httpProxyURL = QUrl(options.httpProxy());
    }
    // Options may come without a remote, and the type then stays Git. Only the type changes here;
    // the authentication chosen above is kept for SVN too.
    if (const auto remote = options.remote(); remote && remote->isSVNRemote())
        connection->scmType = VLGitRemoteSCMType::SVN;
    return connection;
}
