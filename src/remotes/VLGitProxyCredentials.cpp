/*
 * Splits a proxy URL into a password for the keychain and a URL without it for the configuration.
 * The move for existing remotes checks both sides of each one and goes through keptProxyURL; a key
 * that fails is logged and does not stop the others.
 */
#include "VLGitProxyCredentials.h"

#include "KDKeychain.h"
#include "VLGitConfigKeys.h"
#include "VLLog.h"
#include "ZODivConfigWriter.h"
#include "ZODivRemote.h"

std::optional<QUrl> VLGitProxyCredentials::keptProxyURL(const QUrl& proxyURL, ErrorPtr* error)
{
    if (proxyURL.password().isEmpty())
        return proxyURL;
    // The keychain keeps an item by server (scheme, host and port) and account: the proxy's user.
    if (!KDKeychain::setInternetPassword(proxyURL.password().toUtf8(), proxyURL, proxyURL.userName(), error))
        return std::nullopt;
    // Only the password goes: user:pw@host:8080 becomes user@host:8080.
    QUrl kept = proxyURL;
    kept.setPassword(QString());
    return kept;
}

bool VLGitProxyCredentials::movePasswordsOfRemotesToKeychain(const ZODivRepository& repository,
                                                             const QList<ZODivRemote>& remotes)
{
    const ZODivConfigWriter writer(repository);
    bool rewritten = false;
    for (const ZODivRemote& remote : remotes) {
        const VLGitRemoteSCMType scmType = remote.isSVNRemote ? VLGitRemoteSCMType::SVN : VLGitRemoteSCMType::Git;
        for (const VLGitRemoteConnectionType side :
             {VLGitRemoteConnectionType::Downstream, VLGitRemoteConnectionType::Upstream}) {
            const QString key = VLGitConfigKeys::proxyKey(side);
            // git lists variable names in lowercase, hence toLower() for the lookup. An empty
            // value gives an invalid URL and is skipped.
            const QUrl proxy(remote.lastConfigValue(key.toLower()), QUrl::StrictMode);
            if (!proxy.isValid() || proxy.password().isEmpty())
                continue;
            ErrorPtr error;
            // The keychain comes first: if the configuration write then fails, the password is in
            // both places rather than in neither.
            const std::optional<QUrl> kept = keptProxyURL(proxy, &error);
            if (kept && writer.setValueForKey(kept->toString(QUrl::FullyEncoded),
                                              VLGitConfigKeys::makeRemoteConfigKeyPathWithKey(key, remote.name, scmType),
                                              &error)) {
                // One rewritten key is enough for true, even when others failed.
                rewritten = true;
                continue;
            }
            // The proxy keeps working as configured; the next reload tries again.
            VLLog::write(VLLog::Category::Operation,
                         QStringLiteral("The proxy password of remote %1 stays in the configuration: %2")
                             .arg(remote.name, error ? error->localizedDescription() : QString()));
        }
    }
    return rewritten;
}
