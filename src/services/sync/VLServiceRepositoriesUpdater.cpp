/*
 * Merges fetched repositories into the store in three steps. begin notes what the scope holds,
 * mergeFetchedRepositories finds or makes a record for an entry and claims it, and finish relates
 * the owners and deletes the noted records that nobody claimed. The steps share the table of
 * owners, which carries over from page to page, so an owner met on page one is not looked up again
 * on page three. Deletion has to wait for finish, as a later page may still claim a record.
 */
#include "VLServiceRepositoriesUpdater.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountAdapter.h"
#include "VLServiceAccountUpdater.h"
#include "VLServiceOrganizationAdapter.h"
#include "VLServiceOrganizationUpdater.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryAdapter.h"
#include "VLServiceRepositoryUpdater.h"


namespace {

// Both sides of a lookup go through this, so a stored "Tools" is found by a fetched "tools".
QString nameKey(const QString& name)
{
    return name.toCaseFolded();
}

// Services where an owner without a stored record is replaced by the scope's own account;
// elsewhere a new owner record is made.
bool isFallbackService(const VLService& service)
{
    const VLServiceType type = service.type();
    return type == VLServiceType::Beanstalk || type == VLServiceType::AzureDevOps ||
           type == VLServiceType::AzureDevOpsServer;
}

} // namespace

VLServiceRepositoriesUpdater::VLServiceRepositoriesUpdater(
    std::shared_ptr<VLServiceAccount> serviceAccount, std::shared_ptr<VLServiceAccount> organizationAccount,
    QList<std::shared_ptr<const VLServiceRepositoryAdapter>> fetchedServiceRepositories)
    : VLServiceRepositoriesUpdater(std::move(serviceAccount), std::move(organizationAccount),
                                   prepare(fetchedServiceRepositories))
{
}

VLServiceRepositoriesUpdater::VLServiceRepositoriesUpdater(
    std::shared_ptr<VLServiceAccount> serviceAccount, std::shared_ptr<VLServiceAccount> organizationAccount,
    PreparedRepositories fetchedServiceRepositories)
    : m_serviceAccount(std::move(serviceAccount))
    , m_organizationAccount(std::move(organizationAccount))
    , m_fetchedServiceRepositories(std::move(fetchedServiceRepositories))
{
    VL_PARAMETER_ASSERT(m_serviceAccount != nullptr, "serviceAccount");
}

QList<std::shared_ptr<VLServiceRepository>> VLServiceRepositoriesUpdater::obsoleteRepositories() const
{
    // A scope deletes only its own: a user-level run never an organisation's repositories, an
    // organisation's run never another owner's.
    if (m_organizationAccount)
        return m_serviceAccount->allRepositoriesForOrganizationWithName(m_organizationAccount->username(),
                                                                        organizationsAndGroups());
    return m_serviceAccount->ownedRepositories() + m_serviceAccount->allCollaboratorRepositories();
}

VLServiceRepositoriesUpdater::PreparedRepositories VLServiceRepositoriesUpdater::prepare(
    const QList<std::shared_ptr<const VLServiceRepositoryAdapter>>& fetchedServiceRepositories)
{
    PreparedRepositories prepared;
    prepared.reserve(fetchedServiceRepositories.size());
    for (const auto& repository : fetchedServiceRepositories) {
        PreparedRepository fetched;
        fetched.owner = repository->serviceRepositoryOwner();
        if (fetched.owner) {
            // The plain pointer stays valid because the entry's shared owner keeps the same object
            // alive. An adapter that is no organisation gives null here, and the entry is then
            // handled as a user's.
            fetched.organization =
                fetched.owner->serviceAccountType() == VLServiceAccountType::Organization
                    ? dynamic_cast<const VLServiceOrganizationAdapter*>(fetched.owner.get())
                    : nullptr;
            fetched.ownerID = fetched.organization ? fetched.organization->serviceOrganizationID()
                                                   : fetched.owner->serviceAccountID();
            fetched.ownerName = fetched.organization ? fetched.organization->serviceOrganizationUsername()
                                                     : fetched.owner->serviceAccountUsername();
        }
        fetched.repositoryID = repository->serviceRepositoryID();
        fetched.values = VLServiceRepositoryUpdater::fetchedValues(*repository);
        fetched.nameKey = nameKey(fetched.values.name);
        prepared.append(std::move(fetched));
    }
    return prepared;
}

// Looks for an existing owner record and makes none; null leaves the choice between fallback and
// new record to ownerForFetchedRepository.
std::shared_ptr<VLServiceAccount> VLServiceRepositoriesUpdater::storedOwner(const PreparedRepository& fetched)
{
    if (fetched.organization) {
        // Without an ID an organisation is not searched for by name.
        if (fetched.ownerID.isEmpty())
            return nullptr;
        if (auto record = organizationOrGroupForAccountID(fetched.ownerID))
            return record;
        // An organisation the account does not belong to may still be stored as one that shares
        // repositories with it.
        return m_serviceAccount->collaborationInviterForAccountID(fetched.ownerID);
    }
    // Checked before the service-wide search, so that the account's own repositories are merged
    // under the very object this run works on.
    if (!fetched.ownerID.isEmpty() && fetched.ownerID == m_serviceAccount->accountID())
        return m_serviceAccount;
    const auto service = m_serviceAccount->service();
    if (!fetched.ownerID.isEmpty())
        return service->serviceAccountWithID(fetched.ownerID);
    // The name serves just when no ID was fetched: an ID that matches nothing is not tried again
    // by name.
    return fetched.ownerName.isEmpty() ? nullptr : service->serviceAccountForUsername(fetched.ownerName);
}

// Needs a fetched owner, which is dereferenced here; the caller checks for it and for a name.
std::shared_ptr<VLServiceAccount>
VLServiceRepositoriesUpdater::newOwner(const PreparedRepository& fetched) const
{
    const auto service = m_serviceAccount->service();
    if (fetched.organization) {
        auto record = VLServiceAccount::organizationServiceAccountWithService(service, fetched.ownerName);
        VLServiceOrganizationUpdater::updateServiceOrganization(*record, *fetched.organization);
        return record;
    }
    auto record = VLServiceAccount::userServiceAccountWithService(service, fetched.ownerName);
    VLServiceAccountUpdater::updateServiceAccount(*record, *fetched.owner);
    return record;
}

// Gives the run's entry for the repository's owner, or null when the repository has to be skipped.
// The pointer stays good for the updater's lifetime, since m_owners shares ownership of the entry.
VLServiceRepositoriesUpdater::Owner*
VLServiceRepositoriesUpdater::ownerForFetchedRepository(const PreparedRepository& fetched)
{
    std::shared_ptr<VLServiceAccount> record;
    if (fetched.owner) {
        // This run met the owner already: no second lookup, no second record.
        for (const QString& key : {fetched.ownerID, fetched.ownerName})
            if (!key.isEmpty())
                if (const auto owner = m_ownersByKey.value(key))
                    return owner.get();
        record = storedOwner(fetched);
    }
    if (!record) {
        // In an organisation's run the organisation stands in for the unknown owner, otherwise the
        // account itself.
        if (isFallbackService(*m_serviceAccount->service()))
            record = m_organizationAccount ? m_organizationAccount : m_serviceAccount;
        else if (fetched.owner && !fetched.ownerName.isEmpty())
            record = newOwner(fetched);
        else
            return nullptr;
    }
    // The record's own key, which may differ from the fetched ones. If an entry names just "ann"
    // and her record has ID 42, the key is "42".
    const QString key = !record->accountID().isEmpty() ? record->accountID() : record->username();
    if (key.isEmpty())
        return nullptr;
    // Different fetched keys can lead to one record, as when several unknown owners fall back to
    // the account. Without this second lookup they would get separate entries, and a repository
    // made through one would be missing from the other's name table.
    auto owner = m_ownersByKey.value(key);
    if (!owner) {
        owner = std::make_shared<Owner>();
        owner->record = record;
        for (const auto& repository : record->ownedRepositories())
            owner->repositoriesByName.insert(nameKey(repository->name()), repository);
        m_owners.append(owner);
        m_ownersByKey.insert(key, owner);
    }
    // Files the entry under the fetched ID and name as well, so the next repository of this owner
    // is answered by the first loop.
    for (const QString& alias : {fetched.ownerID, fetched.ownerName})
        if (!alias.isEmpty())
            m_ownersByKey.insert(alias, owner);
    return owner.get();
}

void VLServiceRepositoriesUpdater::update(bool removeObsolete)
{
    begin(removeObsolete);
    mergeFetchedRepositories(m_fetchedServiceRepositories);
    finish();
}

void VLServiceRepositoriesUpdater::begin(bool removeObsolete)
{
    m_removesObsolete = removeObsolete;
    // Without removal the candidates stay empty, so finish has nothing to delete.
    if (removeObsolete)
        m_obsoleteCandidates = obsoleteRepositories();
}

void VLServiceRepositoriesUpdater::mergeFetchedRepositories(const PreparedRepositories& page)
{
    for (const PreparedRepository& fetched : page) {
        // An entry without a name or a usable owner is passed over and claims no record.
        Owner* owner = fetched.values.name.isEmpty() ? nullptr : ownerForFetchedRepository(fetched);
        if (!owner)
            continue;
        auto repository = owner->repositoriesByName.value(fetched.nameKey);
        if (!repository) {
            // The fetched repository ID is passed on just for a new record; a match is found by
            // owner and name and receives the values.
            repository = VLServiceRepositoryUpdater::newServiceRepository(owner->record, fetched.repositoryID,
                                                                          fetched.values);
            // Entered at once, so that a second entry of the same name under this owner updates
            // this record and does not make another.
            owner->repositoriesByName.insert(fetched.nameKey, repository);
        } else {
            VLServiceRepositoryUpdater::updateServiceRepository(*repository, fetched.values);
        }
        owner->repositories.append(repository);
        m_mergedRepositories.append(repository);
        // Asks the record and not the lookup: one made earlier in this unsaved run and met again
        // is found by name, yet still counts as inserted.
        if (repository->isInserted())
            m_changeset.addInsertedObject(*repository);
        else if (repository->hasChanges())
            m_changeset.addUpdatedObject(*repository);
        // Claims compare addresses; m_mergedRepositories holds the object, so its address cannot
        // pass to another record during the run.
        m_claimed.insert(repository.get());
    }
}

void VLServiceRepositoriesUpdater::finish()
{
    // Done after the last page, when an owner's list of repositories is complete.
    for (const auto& owner : std::as_const(m_owners))
        attachOwner(*owner);
    for (const auto& repository : std::as_const(m_obsoleteCandidates)) {
        // Spared are records the list named, those already deleted, and those another context made
        // after the list was asked for. With A, B and C noted, A claimed and C made elsewhere,
        // just B is deleted.
        if (m_claimed.contains(repository.get()) || repository->isDeleted() ||
            m_madeElsewhere.contains(repository->objectID()))
            continue;
        m_changeset.addDeletedObject(*repository);
        repository->managedObjectContext()->deleteObject(repository);
    }
    // A partial list or a single organisation's list cannot show that an owner has stopped
    // sharing.
    if (m_removesObsolete && !m_organizationAccount)
        detachFormerInviters();
}

void VLServiceRepositoriesUpdater::detachFormerInviters()
{
    // Every scope's repositories count: an organisation's run may have made an owner an inviter.
    QSet<const VLServiceAccount*> sharingOwners;
    // Runs after the deletions in finish and leaves deleted records out, so an owner whose last
    // shared repository has just gone no longer counts as sharing.
    for (const auto& repository : m_serviceAccount->allAccessibleRepositories())
        if (!repository->isDeleted())
            if (const auto owner = repository->account())
                sharingOwners.insert(owner.get());
    for (const auto& inviter : m_serviceAccount->allCollaborationInviters())
        if (!sharingOwners.contains(inviter.get()))
            inviter->removeFromMany(QStringLiteral("collaborators"), m_serviceAccount);
}

// Makes the owner's merged repositories accessible to the account, and the account a collaborator
// of the owner unless the owner is one of its organisations or groups. That second link is what
// detachFormerInviters later takes away.
void VLServiceRepositoriesUpdater::attachOwner(Owner& owner)
{
    // The owner's repositories need no adding: each record of its set was found among them or
    // made with it as owner.
    const auto& record = owner.record;
    // The account needs no link to itself; if it is an organisation, its parent user gains access
    // to the repositories instead.
    if (record == m_serviceAccount) {
        if (m_serviceAccount->isOrganizationAccountType())
            if (const auto parent = m_serviceAccount->parentUserAccount())
                for (const auto& repository : std::as_const(owner.repositories))
                    parent->addAccessibleRepository(repository);
        return;
    }
    for (const auto& repository : std::as_const(owner.repositories))
        m_serviceAccount->addAccessibleRepository(repository);
    // An owner known only by name is no organisation the account belongs to.
    if (record->accountID().isEmpty() || !organizationOrGroupForAccountID(record->accountID()))
        record->addCollaborator(m_serviceAccount);
}

const QList<std::shared_ptr<VLServiceAccount>>& VLServiceRepositoriesUpdater::organizationsAndGroups() const
{
    // Read once a run: a scope asks for those of its name and for owners by account ID.
    if (!m_organizationsAndGroups)
        m_organizationsAndGroups = m_serviceAccount->allOrganizations() + m_serviceAccount->allAccessibleGroups();
    // The list stays as first read, so organisations made later in the run are not in it; they are
    // found again through m_ownersByKey.
    return *m_organizationsAndGroups;
}

std::shared_ptr<VLServiceAccount>
VLServiceRepositoriesUpdater::organizationOrGroupForAccountID(const QString& accountID)
{
    if (!m_organizationsByAccountID) {
        // Organisations before groups, each list in its order: the first of an ID is the one found.
        QHash<QString, std::shared_ptr<VLServiceAccount>> byAccountID;
        for (const auto& organization : organizationsAndGroups())
            if (const QString id = organization->accountID(); !byAccountID.contains(id))
                byAccountID.insert(id, organization);
        m_organizationsByAccountID = std::move(byAccountID);
    }
    // Null when the account has no organisation or group of that ID.
    return m_organizationsByAccountID->value(accountID);
}
