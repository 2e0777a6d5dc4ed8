/*
 * Reads and edits the account's links to organisations, groups, collaborators and repositories,
 * and answers the lookups built on those links. The plain accessors name a relationship by its
 * string key and leave the work to the record base class, so one key must be spelt alike wherever
 * it is used. The lookups read such lists, filter them in memory by object identity, account ID or
 * user name, and sort repository results with the routine shared with the rest of the class.
 * Nothing here saves the context.
 */
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

namespace {

// Compares shared pointers, so it asks for the very same object, not for an equal account ID. A
// null account is never contained, even if the list held a null.
bool contains(const QList<std::shared_ptr<VLServiceAccount>>& accounts,
              const std::shared_ptr<VLServiceAccount>& account)
{
    return account && std::find(accounts.begin(), accounts.end(), account) != accounts.end();
}

// Whether two user names are the same, letter case aside. Letter case is folded one UTF-16 unit at
// a time, so names of different lengths never match: most names are told apart without the fold.
bool isSameUsername(const QString& username, const QString& otherUsername)
{
    return username.size() == otherUsername.size() &&
           username.compare(otherUsername, Qt::CaseInsensitive) == 0;
}

// When several accounts carry the ID, the first in list order wins; null means no match. The
// comparison is exact, letter case included.
std::shared_ptr<VLServiceAccount> withAccountID(const QList<std::shared_ptr<VLServiceAccount>>& accounts,
                                                const QString& accountID)
{
    const auto found = std::find_if(accounts.begin(), accounts.end(),
                                    [&](const auto& account) { return account->accountID() == accountID; });
    return found == accounts.end() ? nullptr : *found;
}

} // namespace

QList<std::shared_ptr<VLServiceAccount>> VLServiceAccount::allAccessibleGroups() const
{
    return toManyAs<VLServiceAccount>(QStringLiteral("accessibleGroups"));
}

QList<std::shared_ptr<VLServiceAccount>> VLServiceAccount::allSubGroups() const
{
    return toManyAs<VLServiceAccount>(QStringLiteral("subGroups"));
}

QList<std::shared_ptr<VLServiceAccount>> VLServiceAccount::allCollaborationInviters() const
{
    return toManyAs<VLServiceAccount>(QStringLiteral("collaborationInviters"));
}

void VLServiceAccount::removeOrganization(const std::shared_ptr<VLServiceAccount>& organization)
{
    removeFromMany(QStringLiteral("organizations"), organization);
}

void VLServiceAccount::addAccessibleGroup(const std::shared_ptr<VLServiceAccount>& group)
{
    addToMany(QStringLiteral("accessibleGroups"), group);
}

void VLServiceAccount::addSubGroup(const std::shared_ptr<VLServiceAccount>& group)
{
    addToMany(QStringLiteral("subGroups"), group);
}

void VLServiceAccount::removeSubGroup(const std::shared_ptr<VLServiceAccount>& group)
{
    removeFromMany(QStringLiteral("subGroups"), group);
}

void VLServiceAccount::addRepository(const std::shared_ptr<VLServiceRepository>& repository)
{
    addToMany(QStringLiteral("repositories"), repository);
}

void VLServiceAccount::addAccessibleRepository(const std::shared_ptr<VLServiceRepository>& repository)
{
    addToMany(QStringLiteral("accessibleRepositories"), repository);
}

void VLServiceAccount::addCollaborator(const std::shared_ptr<VLServiceAccount>& account)
{
    addToMany(QStringLiteral("collaborators"), account);
}

std::shared_ptr<VLServiceAccount>
VLServiceAccount::organizationOrGroupForAccountID(const QString& accountID) const
{
    // Organisations are searched first, so one hides an accessible group with the same ID. The
    // groups are read only when no organisation matches.
    if (auto organization = withAccountID(allOrganizations(), accountID))
        return organization;
    return withAccountID(allAccessibleGroups(), accountID);
}

std::shared_ptr<VLServiceAccount>
VLServiceAccount::collaborationInviterForAccountID(const QString& accountID) const
{
    return withAccountID(allCollaborationInviters(), accountID);
}

QList<std::shared_ptr<VLServiceRepository>> VLServiceAccount::allCollaboratorRepositories() const
{
    // Both lists are read once, before the filter runs, and captured by reference; reading them
    // inside it would repeat the relationship lookups for each repository.
    const auto organizations = allOrganizations();
    const auto groups = allAccessibleGroups();
    // Picked before the sort: a sync asks this for every scope, of all the account reaches.
    auto repositories = toManyAs<VLServiceRepository>(QStringLiteral("accessibleRepositories"));
    repositories.removeIf([&](const auto& repository) {
        // A repository without an owner stays in the result, since contains() answers false for
        // null.
        const auto owner = repository->account();
        return contains(organizations, owner) || contains(groups, owner);
    });
    sortRepositoriesByNameAndOwner(repositories);
    return repositories;
}

QList<std::shared_ptr<VLServiceRepository>>
VLServiceAccount::allRepositoriesForOrganizationWithName(const QString& username) const
{
    // A group linked both as an organisation and as an accessible group occurs twice in this
    // joined list; the other overload drops the repeat.
    return allRepositoriesForOrganizationWithName(username, allOrganizations() + allAccessibleGroups());
}

// Goes from the matching owners to their repositories and keeps those that list this account among
// their accessors. An owner's repository that this account cannot reach is thus left out, and no
// match gives an empty list.
QList<std::shared_ptr<VLServiceRepository>> VLServiceAccount::allRepositoriesForOrganizationWithName(
    const QString& username, const QList<std::shared_ptr<VLServiceAccount>>& organizationsAndGroups) const
{
    // The organisations of that name first: their own repositories are far fewer than all this
    // account reaches.
    QList<std::shared_ptr<VLServiceAccount>> named;
    // Several different accounts may share the name and all are kept, but each object only once,
    // or its repositories would be listed twice.
    for (const auto& organization : organizationsAndGroups)
        if (isSameUsername(organization->username(), username) && !named.contains(organization))
            named.append(organization);
    QList<std::shared_ptr<VLServiceRepository>> repositories;
    for (const auto& organization : std::as_const(named))
        for (const auto& repository :
             organization->toManyAs<VLServiceRepository>(QStringLiteral("repositories"))) {
            // Members compared as records: no typed copy of each repository's accessors.
            const auto accessors = repository->toMany(QStringLiteral("accessors"));
            // Compares addresses, which needs no value to be read from the accessor's record.
            if (std::any_of(accessors.cbegin(), accessors.cend(),
                            [this](const auto& accessor) { return accessor.get() == this; }))
                repositories.append(repository);
        }
    sortRepositoriesByNameAndOwner(repositories);
    return repositories;
}

std::shared_ptr<VLServiceAccount>
VLServiceAccount::fetchServiceOrganizationWithAccountID(const QString& accountID,
                                                        const std::shared_ptr<VLService>& service)
{
    // A missing service or an empty ID is an ordinary miss here, whereas
    // fetchServiceAccountWithAccountID() asserts on both.
    if (!service || accountID.isEmpty())
        return nullptr;
    // Walks the service's own accounts instead of running a fetch. A user account with the same ID
    // is passed over, and so is a marked organisation, so the search can still reach an unmarked
    // one further on.
    for (const auto& account : service->allAccounts())
        if (account->isOrganizationAccountType() && !account->isMarkedForDeletion() &&
            account->accountID() == accountID)
            return account;
    return nullptr;
}
