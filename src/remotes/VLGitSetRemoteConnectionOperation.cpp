/*
 * Writes one side of a remote's connection into the repository's git configuration, key by key:
 * URL, private key path, service account, SSL setting and proxy. The keys of a private key or
 * proxy that the connection does not use are removed, so that nothing of an earlier connection
 * lingers. The first write that fails finishes the operation with its error, and the keys written
 * before it stay.
 */
#include "VLGitSetRemoteConnectionOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitConfigKeys.h"
#include "VLGitProxyCredentials.h"
#include "VLGitRemoteURL.h"
#include "VLGitRemoteURLCredentials.h"
#include "VLServiceAccount.h"
#include "VLServiceRemoteURLReader.h"
#include "ZODivConfig.h"
#include "ZODivConfigWriter.h"

// The title can still test the connection because the base class is initialised before the member
// below takes it by move.
VLGitSetRemoteConnectionOperation::VLGitSetRemoteConnectionOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitRemoteInfo remoteInfo,
    VLGitRemoteConnectionPtr remoteConnection, VLGitRemoteConnectionType side)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = remoteConnection ? QStringLiteral("Set Remote Connection")
                                                          : QStringLiteral("Unset Remote Connection"),
                                .type = VLGitRepositoryOperationType::Remotes,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)}})
    , m_remoteInfo(std::move(remoteInfo))
    , m_remoteConnection(std::move(remoteConnection))
    , m_side(side)
{
}

void VLGitSetRemoteConnectionOperation::execute()
{
    const ZODivConfigWriter writer(gitRepository());
    const VLGitRemoteSCMType scmType =
        m_remoteInfo.isSVNRemote ? VLGitRemoteSCMType::SVN : VLGitRemoteSCMType::Git;
    const auto keyPath = [&](const QString& key) {
        return VLGitConfigKeys::makeRemoteConfigKeyPathWithKey(key, m_remoteInfo.name, scmType);
    };
    const bool isPush = m_side == VLGitRemoteConnectionType::Upstream;
    // Takes no error and ignores the result: a key that was not set is no failure here.
    const auto remove = [&](const QString& key) { writer.removeValuesForKey(keyPath(key), nullptr); };
    ErrorPtr error;
    const auto write = [&](const QString& key, const QString& value) {
        if (writer.setValueForKey(value, keyPath(key), &error))
            return true;
        finishWithError(error);
        return false;
    };

    if (!m_remoteConnection) {
        // Git pushes to the fetch URL when a remote has no push URL, so the push side can lose its
        // URL; the fetch side keeps it and loses only the keys below.
        if (isPush)
            remove(VLGitConfigKeys::URLKey(m_side));
        remove(VLGitConfigKeys::privateKeyPathKey(m_side));
        remove(VLGitConfigKeys::serviceAccountIdentifierKey(m_side));
        remove(VLGitConfigKeys::sslVerifyKey(m_side));
        remove(VLGitConfigKeys::proxyKey(m_side));
        return;
    }

    const VLGitRemoteConnection& connection = *m_remoteConnection;
    const VLGitRemoteURL url(connection.remoteURL);
    if (!connection.remoteURL.isEmpty()) {
        // A configured URL given with the connection wins. Otherwise the kept URL is turned back
        // into the one with its password, since writing the kept form would drop the password from
        // the configuration; a URL with no recorded password is written as it stands.
        const QString configuredURL =
            !connection.configuredRemoteURL.isEmpty()
                ? connection.configuredRemoteURL
                : VLGitRemoteURLCredentials::sharedCredentials().configuredURLForKeptURL(
                      repositoryID(), connection.remoteURL);
        // git pushes to every push URL; the remote shows the last, the one git reads last, and
        // an edit replaces that one alone.
        const QString urlKey = keyPath(VLGitConfigKeys::URLKey(m_side));
        // The fetch side gets an empty list and so takes the plain write below.
        const QStringList pushURLs =
            isPush ? ZODivConfig::configWithRepository(gitRepository()).valuesForKey(urlKey, nullptr)
                   : QStringList();
        if (pushURLs.size() > 1) {
            // With a, b and c configured and d given, c becomes d while a and b stay. For no push
            // URL or a single one the plain write is enough.
            if (!writer.replaceValueForKey(pushURLs.last(), configuredURL, urlKey, &error)) {
                finishWithError(error);
                return;
            }
        } else if (!write(VLGitConfigKeys::URLKey(m_side), configuredURL)) {
            return;
        }
    } else if (isPush) {
        // An empty URL clears the push side; on the fetch side neither branch runs and the
        // configured URL stays.
        remove(VLGitConfigKeys::URLKey(m_side));
    }
    // The local file test matters because toLocalFile() gives an empty string for other URLs,
    // which would then be written as the key path.
    if (connection.isAuthenticationMethodSSHPrivateKey() && connection.privateSSHKeyFileURL.isLocalFile()) {
        if (!write(VLGitConfigKeys::privateKeyPathKey(m_side), connection.privateSSHKeyFileURL.toLocalFile()))
            return;
    } else {
        remove(VLGitConfigKeys::privateKeyPathKey(m_side));
    }
    // The configuration names an account by an identifier of its service and user, which outlives
    // the store; an account the store no longer has leaves the key as it was.
    if (connection.serviceAccountIdentifier.isEmpty()) {
        remove(VLGitConfigKeys::serviceAccountIdentifierKey(m_side));
    } else {
        QString identifier;
        // The account is fetched and read inside the block and only the string leaves it, so no
        // managed object is used outside the context's performAndWait.
        managedObjectContext()->performAndWait([&] {
            if (const auto account = VLServiceAccount::fetchServiceAccountWithUUID(
                    connection.serviceAccountIdentifier, *managedObjectContext(), nullptr))
                identifier = VLServiceRemoteURLReader::gitRemoteConfigIdentifier(*account);
        });
        if (!identifier.isEmpty() && !write(VLGitConfigKeys::serviceAccountIdentifierKey(m_side), identifier))
            return;
    }
    if (url.isHTTPSScheme() && connection.skipsSSLVerification) {
        if (!write(VLGitConfigKeys::sslVerifyKey(m_side), QStringLiteral("true")))
            return;
    } else {
        remove(VLGitConfigKeys::sslVerifyKey(m_side));
    }
    // An empty QUrl is not valid either, so a connection without a proxy ends in the removal
    // below.
    if (url.isHTTPProtocol() && connection.httpProxyURL.isValid()) {
        // A password goes to the keychain, never into the configuration.
        const std::optional<QUrl> proxy = VLGitProxyCredentials::keptProxyURL(connection.httpProxyURL, &error);
        // A proxy that cannot be kept ends the operation before its key is touched; the URL and
        // the keys above are already stored by then.
        if (!proxy) {
            finishWithError(error);
            return;
        }
        // Fully encoded, so that reserved characters in the user name stay escaped and the value
        // parses as the same URL when it is read again.
        if (!write(VLGitConfigKeys::proxyKey(m_side), proxy->toString(QUrl::FullyEncoded)))
            return;
    } else {
        remove(VLGitConfigKeys::proxyKey(m_side));
    }
}
