#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

namespace {

bool contains(const QList<std::shared_ptr<VLServiceAccount>>& accounts,
              const std::shared_ptr<VLServiceAccount>& account)
{
    return account && std::find(accounts.begin(), accounts.end(), account) != accounts.end();
}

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
    const auto organizations = allOrganizations();
    const auto groups = allAccessibleGroups();
    // Picked before the sort: a sync asks this for every scope, of all the account reaches.
    auto repositories = toManyAs<VLServiceRepository>(QStringLiteral("accessibleRepositories"));
    repositories.removeIf([&](const auto& repository) {
        const auto owner = repository->account();
        return contains(organizations, owner) || contains(groups, owner);
    });
    sortRepositoriesByNameAndOwner(repositories);
    return repositories;
}

QList<std::shared_ptr<VLServiceRepository>>
VLServiceAccount::allRepositoriesForOrganizationWithName(const QString& username) const
{
    const auto organizations = allOrganizations();
    const auto groups = allAccessibleGroups();
    auto repositories = toManyAs<VLServiceRepository>(QStringLiteral("accessibleRepositories"));
    repositories.removeIf([&](const auto& repository) {
        const auto owner = repository->account();
        return !owner || owner->username().compare(username, Qt::CaseInsensitive) != 0 ||
               !(contains(organizations, owner) || contains(groups, owner));
    });
    sortRepositoriesByNameAndOwner(repositories);
    return repositories;
}

std::shared_ptr<VLServiceAccount>
VLServiceAccount::fetchServiceOrganizationWithAccountID(const QString& accountID,
                                                        const std::shared_ptr<VLService>& service)
{
    if (!service || accountID.isEmpty())
        return nullptr;
    for (const auto& account : service->allAccounts())
        if (account->isOrganizationAccountType() && !account->isMarkedForDeletion() &&
            account->accountID() == accountID)
            return account;
    return nullptr;
}
