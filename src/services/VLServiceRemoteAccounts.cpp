#include "VLServiceRemoteAccounts.h"

#include "VLGitRemote.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceHostURLMatcher.h"
#include "VLServiceRemoteURLReader.h"

#include <QDir>
#include <algorithm>

namespace {

bool isSSH(const QUrl& url)
{
    return url.scheme() == QLatin1String("ssh") || url.scheme() == QLatin1String("svn+ssh");
}

QString canonicalKeyPath(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(path));
}

// Several accounts share a token's user name ("x-token-auth"), so the URL's user names none of
// them: the one whose own name, or one of whose organisations' names, is the repository's owner.
std::shared_ptr<VLServiceAccount> ownerOfRemote(const QList<std::shared_ptr<VLServiceAccount>>& candidates,
                                                const VLService& service, const QString& remoteURL)
{
    const QString owner = VLServiceRemoteURLReader::repositoryOwnerName(service, remoteURL);
    if (owner.isEmpty())
        return nullptr;
    const auto isOwner = [&](const VLServiceAccount& account) {
        return account.username().compare(owner, Qt::CaseInsensitive) == 0;
    };
    std::shared_ptr<VLServiceAccount> found;
    for (const auto& candidate : candidates) {
        const auto organizations = candidate->allOrganizations();
        if (!isOwner(*candidate) &&
            std::none_of(organizations.cbegin(), organizations.cend(),
                         [&](const auto& organization) { return isOwner(*organization); }))
            continue;
        if (found)
            return nullptr; // both may speak for it: never guess whose token to give
        found = candidate;
    }
    return found;
}

} // namespace

std::shared_ptr<VLServiceAccount>
VLServiceRemoteAccounts::serviceAccountForRemoteConnectionOptions(const VLGitRemoteConnectionOptions& options,
                                                                  const VLServiceHostURLMatcher& matcher)
{
    const QUrl url = VLServiceHostURLMatcher::URLFromGitRemoteURL(options.remoteURL());
    const auto service = matcher.serviceForRemoteURL(url);
    if (!service)
        return nullptr;
    const QString identifier = options.serviceAccountIdentifier();
    if (!identifier.isEmpty())
        for (const auto& account : service->allConfiguredServiceUserAccountsSortedByUsername())
            if ((identifier == VLServiceRemoteURLReader::gitRemoteConfigIdentifier(*account) ||
                 identifier == account->uuid()))
                return account;
    const auto candidates =
        matcher.serviceAccountsForRemoteURL(url).value_or(QList<std::shared_ptr<VLServiceAccount>>());
    // ssh's shared user ("git") names every account of the service, and so none.
    const bool sharedUser = isSSH(url) && !service->defaultSSHUsername().isEmpty() &&
                            url.userName().compare(service->defaultSSHUsername(), Qt::CaseInsensitive) == 0;
    if (!sharedUser && candidates.size() == 1)
        return candidates.first();
    if (!sharedUser && !candidates.isEmpty())
        return ownerOfRemote(candidates, *service, options.remoteURL());
    const QString keyPath = canonicalKeyPath(options.privateKeyPath());
    if (!keyPath.isEmpty())
        for (const auto& candidate : candidates)
            if (canonicalKeyPath(candidate->privateSSHKeyFileURL().toLocalFile()) == keyPath)
                return candidate;
    return nullptr;
}

std::shared_ptr<VLServiceAccount>
VLServiceRemoteAccounts::defaultServiceAPIAccountForRemote(const VLGitRemote& remote,
                                                           const VLServiceHostURLMatcher& matcher)
{
    const auto options = remote.downstreamRemoteConnectionOptions();
    if (options)
        if (auto account = serviceAccountForRemoteConnectionOptions(*options, matcher))
            return account;
    const QString remoteURL = options ? options->remoteURL() : remote.url();
    const auto service = matcher.serviceForGitRemoteURL(remoteURL);
    if (!service)
        return nullptr;
    // A URL without a user, or with ssh's shared one, names no account; the first one may not be
    // let see another's private repository, which its owner reads.
    if (auto owner =
            ownerOfRemote(service->allConfiguredServiceUserAccountsSortedByUsername(), *service, remoteURL))
        return owner;
    return service->defaultServiceAccount();
}
