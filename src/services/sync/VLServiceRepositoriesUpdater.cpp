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

#include <QSet>

namespace {

QString nameKey(const QString& name)
{
    return name.toCaseFolded();
}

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
        return m_serviceAccount->allRepositoriesForOrganizationWithName(m_organizationAccount->username());
    return m_serviceAccount->ownedRepositories() + m_serviceAccount->allCollaboratorRepositories();
}

std::shared_ptr<VLServiceAccount>
VLServiceRepositoriesUpdater::storedOwner(const VLServiceAccountAdapter& owner, QString* ownerID,
                                          QString* ownerName) const
{
    const auto* organization = owner.serviceAccountType() == VLServiceAccountType::Organization
                                   ? dynamic_cast<const VLServiceOrganizationAdapter*>(&owner)
                                   : nullptr;
    if (organization) {
        *ownerID = organization->serviceOrganizationID();
        *ownerName = organization->serviceOrganizationUsername();
        if (ownerID->isEmpty())
            return nullptr;
        if (auto record = m_serviceAccount->organizationOrGroupForAccountID(*ownerID))
            return record;
        return m_serviceAccount->collaborationInviterForAccountID(*ownerID);
    }
    *ownerID = owner.serviceAccountID();
    *ownerName = owner.serviceAccountUsername();
    if (!ownerID->isEmpty() && *ownerID == m_serviceAccount->accountID())
        return m_serviceAccount;
    const auto service = m_serviceAccount->service();
    if (!ownerID->isEmpty())
        return service->serviceAccountWithID(*ownerID);
    return ownerName->isEmpty() ? nullptr : service->serviceAccountForUsername(*ownerName);
}

std::shared_ptr<VLServiceAccount> VLServiceRepositoriesUpdater::newOwner(const VLServiceAccountAdapter& owner,
                                                                         const QString& name) const
{
    const auto service = m_serviceAccount->service();
    if (const auto* organization = owner.serviceAccountType() == VLServiceAccountType::Organization
                                       ? dynamic_cast<const VLServiceOrganizationAdapter*>(&owner)
                                       : nullptr) {
        auto record = VLServiceAccount::organizationServiceAccountWithService(service, name);
        VLServiceOrganizationUpdater::updateServiceOrganization(*record, *organization);
        return record;
    }
    auto record = VLServiceAccount::userServiceAccountWithService(service, name);
    VLServiceAccountUpdater::updateServiceAccount(*record, owner);
    return record;
}

VLServiceRepositoriesUpdater::Owner*
VLServiceRepositoriesUpdater::ownerForFetchedRepository(const VLServiceRepositoryAdapter& fetched)
{
    const auto ownerObject = fetched.serviceRepositoryOwner();
    QString ownerID;
    QString ownerName;
    std::shared_ptr<VLServiceAccount> record;
    if (ownerObject) {
        if (const auto known = ownerObject->serviceAccountType() == VLServiceAccountType::Organization
                                   ? dynamic_cast<const VLServiceOrganizationAdapter*>(ownerObject.get())
                                   : nullptr) {
            ownerID = known->serviceOrganizationID();
            ownerName = known->serviceOrganizationUsername();
        } else {
            ownerID = ownerObject->serviceAccountID();
            ownerName = ownerObject->serviceAccountUsername();
        }
        // This run met the owner already: no second lookup, no second record.
        for (const QString& key : {ownerID, ownerName})
            if (!key.isEmpty())
                if (const auto owner = m_ownersByKey.value(key))
                    return owner.get();
        record = storedOwner(*ownerObject, &ownerID, &ownerName);
    }
    if (!record) {
        if (isFallbackService(*m_serviceAccount->service()))
            record = m_organizationAccount ? m_organizationAccount : m_serviceAccount;
        else if (ownerObject && !ownerName.isEmpty())
            record = newOwner(*ownerObject, ownerName);
        else
            return nullptr;
    }
    const QString key = !record->accountID().isEmpty() ? record->accountID() : record->username();
    if (key.isEmpty())
        return nullptr;
    auto owner = m_ownersByKey.value(key);
    if (!owner) {
        owner = std::make_shared<Owner>();
        owner->record = record;
        for (const auto& repository : record->ownedRepositories())
            owner->repositoriesByName.insert(nameKey(repository->name()), repository);
        m_owners.append(owner);
        m_ownersByKey.insert(key, owner);
    }
    for (const QString& alias : {ownerID, ownerName})
        if (!alias.isEmpty())
            m_ownersByKey.insert(alias, owner);
    return owner.get();
}

void VLServiceRepositoriesUpdater::update(bool removeObsolete)
{
    QList<std::shared_ptr<VLServiceRepository>> obsolete;
    if (removeObsolete)
        obsolete = obsoleteRepositories();
    QSet<VLServiceRepository*> claimed;
    for (const auto& fetched : std::as_const(m_fetchedServiceRepositories)) {
        const QString name = fetched->serviceRepositoryName();
        Owner* owner = name.isEmpty() ? nullptr : ownerForFetchedRepository(*fetched);
        if (!owner)
            continue;
        auto repository = owner->repositoriesByName.value(nameKey(name));
        if (!repository) {
            repository = VLServiceRepository::serviceRepositoryWithName(name, owner->record);
            repository->setRepositoryID(fetched->serviceRepositoryID());
            owner->repositoriesByName.insert(nameKey(name), repository);
        }
        owner->repositories.append(repository);
        m_mergedRepositories.append(repository);
        VLServiceRepositoryUpdater::updateServiceRepository(*repository, *fetched);
        if (repository->isInserted())
            m_changeset.addInsertedObject(*repository);
        else if (repository->hasChanges())
            m_changeset.addUpdatedObject(*repository);
        claimed.insert(repository.get());
    }
    for (const auto& owner : std::as_const(m_owners))
        attachOwner(*owner);
    for (const auto& repository : std::as_const(obsolete)) {
        if (claimed.contains(repository.get()) || repository->isDeleted())
            continue;
        m_changeset.addDeletedObject(*repository);
        repository->managedObjectContext()->deleteObject(repository);
    }
}

void VLServiceRepositoriesUpdater::attachOwner(Owner& owner)
{
    // The owner's repositories need no adding: each record of its set was found among them or
    // made with it as owner.
    const auto& record = owner.record;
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
    if (record->accountID().isEmpty() ||
        !m_serviceAccount->organizationOrGroupForAccountID(record->accountID()))
        record->addCollaborator(m_serviceAccount);
}
