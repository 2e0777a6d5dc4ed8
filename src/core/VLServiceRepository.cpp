/*
 * Creates and finds repository records and works out which account and which URL to use for
 * cloning. The fetch functions turn both an empty result and a failed fetch into null, and the URL
 * lookups try several spellings in turn until one matches. The clone URL functions build on each
 * other: configuredAccount picks the account, userCloneURL puts its user name into the stored URL,
 * userCloneURLs adds the SSH address, and defaultUserCloneURLString chooses by the account's
 * preferred protocol.
 */
#include "VLServiceRepository.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "ManagedObjectContext.h"
#include "VLGitRemote.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"

namespace {

std::shared_ptr<VLServiceRepository>
first(const std::optional<QList<std::shared_ptr<VLServiceRepository>>>& found)
{
    // Takes the first match when several records share a value; no sort order is asked for, so
    // callers should not depend on which one it is.
    return found && !found->isEmpty() ? found->first() : nullptr;
}

std::shared_ptr<VLServiceRepository> withCloneURLString(const QUrl& url, ManagedObjectContext& context,
                                                        ErrorPtr* error)
{
    // The URL must be encoded just as VLServiceRecordSetURLValue stores it, since the predicate
    // compares plain text.
    return first(context.fetch<VLServiceRepository>(
        Predicate::equal(QStringLiteral("cloneURLString"), url.toString(QUrl::FullyEncoded)), {}, error));
}

QUrl withoutUser(QUrl url)
{
    // Clears user name and password together. The URL is passed by value, so the caller's copy
    // keeps them.
    url.setUserInfo(QString());
    return url;
}

bool hasGitExtension(const QString& path)
{
    return path.endsWith(QLatin1String(".git"));
}

} // namespace

QString VLServiceRepository::stringRepresentationForAccessType(VLServiceRepositoryAccessType type)
{
    switch (type) {
    case VLServiceRepositoryAccessType::Private:
        return QStringLiteral("Private");
    case VLServiceRepositoryAccessType::Internal:
        return QStringLiteral("Internal");
    case VLServiceRepositoryAccessType::Public:
        return QStringLiteral("Public");
    }
    // Reached only by a number outside the enumeration, which accessType() can return because it
    // casts the stored integer.
    return QString();
}

std::shared_ptr<VLServiceRepository>
VLServiceRepository::serviceRepositoryWithName(const QString& name,
                                               const std::shared_ptr<VLServiceAccount>& owner)
{
    // The new record goes into the owner's context, so an owner without one cannot be used.
    VL_PARAMETER_ASSERT(owner && owner->managedObjectContext(), "owner");
    VL_PARAMETER_ASSERT(!name.isEmpty(), "name");
    auto repository = owner->managedObjectContext()->insert<VLServiceRepository>();
    repository->setName(name);
    repository->setAccount(owner);
    return repository;
}

std::shared_ptr<VLServiceRepository>
VLServiceRepository::fetchServiceRepositoryForOwner(const std::shared_ptr<VLServiceAccount>& owner,
                                                    const QString& name, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(owner && owner->managedObjectContext(), "owner");
    VL_PARAMETER_ASSERT(!name.isEmpty(), "name");
    // The fetch narrows by owner only, and the names are compared in memory to ignore case:
    // "Tools" finds "tools". The cost grows with the number of repositories the owner has.
    const auto owned = owner->managedObjectContext()->fetch<VLServiceRepository>(
        Predicate::relatedTo(QStringLiteral("account"), owner->objectID()), {}, error);
    if (owned)
        for (const auto& repository : *owned)
            if (repository->name().compare(name, Qt::CaseInsensitive) == 0)
                return repository;
    return nullptr;
}

std::shared_ptr<VLServiceRepository>
VLServiceRepository::fetchServiceRepositoryWithRepositoryID(const QString& repositoryID,
                                                            ManagedObjectContext& context, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!repositoryID.isEmpty(), "repositoryID");
    return first(context.fetch<VLServiceRepository>(
        Predicate::equal(QStringLiteral("repositoryID"), repositoryID), {}, error));
}

std::shared_ptr<VLServiceRepository>
VLServiceRepository::fetchServiceRepositoryForSSHURLString(const QString& sshURLString,
                                                           ManagedObjectContext& context, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!sshURLString.isEmpty(), "sshURLString");
    if (auto found = first(context.fetch<VLServiceRepository>(
            Predicate::equal(QStringLiteral("sshURLString"), sshURLString), {}, error)))
        return found;
    // Without this check "a/b.git" would be looked up a second time as "a/b.git.git".
    if (hasGitExtension(sshURLString))
        return nullptr;
    return first(context.fetch<VLServiceRepository>(
        Predicate::equal(QStringLiteral("sshURLString"), sshURLString + QStringLiteral(".git")), {}, error));
}

std::shared_ptr<VLServiceRepository>
VLServiceRepository::fetchServiceRepositoryForCloneURL(const QUrl& cloneURL, ManagedObjectContext& context,
                                                       ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!cloneURL.isEmpty(), "cloneURL");
    // The most exact spelling comes first, so a record stored with the user wins over one without.
    // For path "a/b" and user "u" the order is: u with "a/b", "a/b" alone, u with "a/b.git",
    // "a/b.git" alone.
    if (auto found = withCloneURLString(cloneURL, context, error))
        return found;
    if (auto found = withCloneURLString(withoutUser(cloneURL), context, error))
        return found;
    if (hasGitExtension(cloneURL.path()))
        return nullptr;
    // The extension goes on the path, not on the whole text, so that a query or fragment stays
    // behind it.
    QUrl withExtension = cloneURL;
    withExtension.setPath(cloneURL.path() + QStringLiteral(".git"));
    if (auto found = withCloneURLString(withExtension, context, error))
        return found;
    return withCloneURLString(withoutUser(withExtension), context, error);
}

std::shared_ptr<VLServiceAccount> VLServiceRepository::account() const
{
    return toOneAs<VLServiceAccount>(QStringLiteral("account"));
}

void VLServiceRepository::setAccount(const std::shared_ptr<VLServiceAccount>& account)
{
    setToOne(QStringLiteral("account"), account);
}

QList<std::shared_ptr<VLServiceAccount>> VLServiceRepository::allAccessors() const
{
    return toManyAs<VLServiceAccount>(QStringLiteral("accessors"));
}

void VLServiceRepository::addAccessor(const std::shared_ptr<VLServiceAccount>& account)
{
    addToMany(QStringLiteral("accessors"), account);
}

std::shared_ptr<VLService> VLServiceRepository::service() const
{
    const auto account = this->account();
    return account ? account->service() : nullptr;
}

QList<std::shared_ptr<VLGitRemote>> VLServiceRepository::allRemotes() const
{
    return toManyAs<VLGitRemote>(QStringLiteral("remotes"));
}

QList<std::shared_ptr<VLServicePullRequest>> VLServiceRepository::allPullRequests() const
{
    return toManyAs<VLServicePullRequest>(QStringLiteral("pullRequests"));
}

std::shared_ptr<VLServicePullRequest>
VLServiceRepository::pullRequestForIdentifier(const QString& identifier) const
{
    // A linear search with an exact, case-sensitive comparison; null when nothing matches.
    for (const auto& pullRequest : allPullRequests())
        if (pullRequest->identifier() == identifier)
            return pullRequest;
    return nullptr;
}

QString VLServiceRepository::fullName() const
{
    const auto owner = account();
    if (!owner)
        return name();
    // The user name is consulted only when the account name is null. With neither, the bare
    // repository name is returned without a slash.
    const QString ownerName = !owner->accountName().isNull() ? owner->accountName() : owner->username();
    return ownerName.isNull() ? name() : ownerName + QLatin1Char('/') + name();
}

std::shared_ptr<VLServiceAccount> VLServiceRepository::configuredAccount() const
{
    const auto owner = account();
    // An owner that is not a user account is passed over here even when configured; its parent
    // user account gets the next chance.
    if (owner && owner->isUserAccountType() && owner->isConfigured())
        return owner;
    if (owner)
        if (const auto parent = owner->parentUserAccount(); parent && parent->isConfigured())
            return parent;
    // The first configured accessor in relation order is taken. This step runs even without an
    // owner, whereas the service default below needs one, because the service is reached through
    // the account.
    for (const auto& accessor : allAccessors())
        if (accessor->isConfigured())
            return accessor;
    const auto service = this->service();
    return service ? service->defaultServiceAccount() : nullptr;
}

QUrl VLServiceRepository::userCloneURL() const
{
    QUrl url = cloneURL();
    if (url.isEmpty())
        return {};
    const auto account = configuredAccount();
    // Replaces any user name in the stored URL; without an account, the null string removes it.
    url.setUserName(account ? account->defaultHTTPUsername() : QString());
    return url;
}

QStringList VLServiceRepository::userCloneURLs() const
{
    QStringList urls;
    // HTTP goes in before SSH, and defaultUserCloneURLString relies on that order when it falls
    // back to the first entry.
    if (const QUrl url = userCloneURL(); !url.isEmpty())
        urls.append(url.toString(QUrl::FullyEncoded));
    if (!sshURLString().isEmpty())
        urls.append(sshURLString());
    return urls;
}

QString VLServiceRepository::defaultUserCloneURLString() const
{
    const auto account = configuredAccount();
    QString result =
        account && account->defaultCloneProtocol() == VLServiceCloneProtocol::SSH
            ? sshURLString()
            : (userCloneURL().isEmpty() ? QString() : userCloneURL().toString(QUrl::FullyEncoded));
    // The preferred protocol may have no address. An SSH account whose repository has only a clone
    // URL gets that URL, and an HTTP account with only an SSH address gets the SSH one. The result
    // is null when both are missing.
    if (result.isEmpty()) {
        const QStringList all = userCloneURLs();
        result = all.isEmpty() ? QString() : all.first();
    }
    return result;
}
