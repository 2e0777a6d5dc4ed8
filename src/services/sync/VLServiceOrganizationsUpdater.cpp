#include "VLServiceOrganizationsUpdater.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceOrganizationAdapter.h"
#include "VLServiceOrganizationUpdater.h"

VLServiceOrganizationsUpdater::VLServiceOrganizationsUpdater(
    std::shared_ptr<VLServiceAccount> serviceAccount,
    QList<std::shared_ptr<const VLServiceOrganizationAdapter>> fetchedServiceOrganizations)
    : m_serviceAccount(std::move(serviceAccount))
    , m_fetchedServiceOrganizations(std::move(fetchedServiceOrganizations))
{
    VL_PARAMETER_ASSERT(m_serviceAccount != nullptr, "serviceAccount");
    VL_ASSERT(m_serviceAccount->isUserAccountType(),
              QStringLiteral("Error. Organizations Updater must be initialized with a user account."));
}

std::shared_ptr<VLServiceAccount> VLServiceOrganizationsUpdater::recordForAccountID(const QString& accountID)
{
    // One table instead of a pass over the account's organisations and the service's accounts
    // for each fetched one. Filled in reverse, so that the first record of an ID stands, as a
    // pass would find it.
    if (!m_recordsByAccountID) {
        auto& records = m_recordsByAccountID.emplace();
        const auto service = m_serviceAccount->service();
        // An organisation the account kept from the host it had before its host was edited belongs
        // to that host's service: it is not reused here (it goes as obsolete), so that this host's
        // organisation is stored on this host's service and its repositories are asked of it.
        const auto fill = [&records, &service](const QList<std::shared_ptr<VLServiceAccount>>& accounts,
                                               bool ofService) {
            for (auto it = accounts.crbegin(); it != accounts.crend(); ++it)
                if ((*it)->service() == service &&
                    (!ofService || ((*it)->isOrganizationAccountType() && !(*it)->isMarkedForDeletion())))
                    if (const QString id = (*it)->accountID(); !id.isEmpty())
                        records.insert(id, *it);
        };
        if (service)
            fill(service->allAccounts(), true);
        fill(m_serviceAccount->allAccessibleGroups(), false);
        fill(m_serviceAccount->allOrganizations(), false);
    }
    return accountID.isEmpty() ? nullptr : m_recordsByAccountID->value(accountID);
}

void VLServiceOrganizationsUpdater::update(bool removeObsolete)
{
    if (removeObsolete) {
        m_obsoleteServiceOrganizations =
            m_serviceAccount->allOrganizations() + m_serviceAccount->allAccessibleGroups();
        m_holders.insert(m_serviceAccount.get(), m_serviceAccount);
        m_removedGroupsByAccount[m_serviceAccount.get()] = m_serviceAccount->allOrganizations();
        for (const auto& group : m_serviceAccount->allAccessibleGroups()) {
            // A group without a parent is held by nothing to detach it from.
            if (const auto parent = group->parentGroup()) {
                m_holders.insert(parent.get(), parent);
                m_removedGroupsByAccount[parent.get()].append(group);
            }
        }
    }
    for (const auto& fetched : std::as_const(m_fetchedServiceOrganizations))
        m_fetchedOrganizationsByID.insert(fetched->serviceOrganizationID(), fetched.get());
    for (const auto& fetched : std::as_const(m_fetchedServiceOrganizations))
        mergeOrganization(*fetched);
    for (const auto& organization : std::as_const(m_topLevelOrganizations))
        m_serviceAccount->addOrganization(organization);
    for (auto it = m_addedSubGroupsByGroupID.cbegin(); it != m_addedSubGroupsByGroupID.cend(); ++it) {
        const auto parent = m_organizationsByID.value(it.key());
        for (const auto& group : it.value()) {
            if (parent)
                parent->addSubGroup(group);
            m_serviceAccount->addAccessibleGroup(group);
        }
    }
    if (removeObsolete) {
        for (auto it = m_removedGroupsByAccount.cbegin(); it != m_removedGroupsByAccount.cend(); ++it) {
            const auto holder = m_holders.value(it.key());
            if (!holder)
                continue;
            for (const auto& group : it.value()) {
                if (holder == m_serviceAccount)
                    holder->removeOrganization(group);
                else
                    holder->removeSubGroup(group);
            }
        }
        for (const auto& organization : std::as_const(m_obsoleteServiceOrganizations)) {
            if (organization->isDeleted())
                continue;
            m_changeset.addDeletedObject(*organization);
            organization->managedObjectContext()->deleteObject(organization);
        }
    }
    // An account that joins or leaves an organisation another account already stored changes
    // only its own relations: without it the changeset would be empty and nothing would show it.
    if (m_serviceAccount->isUpdated())
        m_changeset.addUpdatedObject(*m_serviceAccount);
}

void VLServiceOrganizationsUpdater::mergeOrganization(const VLServiceOrganizationAdapter& fetched)
{
    const QString accountID = fetched.serviceOrganizationID();
    if (accountID.isEmpty() || m_updatedAccountIDs.contains(accountID))
        return;
    const QString parentID = fetched.serviceParentGroupID();
    // Ancestors first, so that a group fetched before its parent still finds it.
    if (!parentID.isEmpty() && parentID != accountID)
        if (const auto* parent = m_fetchedOrganizationsByID.value(parentID))
            if (!m_updatedAccountIDs.contains(parentID)) {
                m_updatedAccountIDs.insert(accountID); // a cycle of parents ends here
                mergeOrganization(*parent);
                m_updatedAccountIDs.remove(accountID);
            }
    auto record = recordForAccountID(accountID);
    if (!record) {
        const QString name = fetched.serviceOrganizationUsername();
        record = VLServiceAccount::organizationServiceAccountWithService(m_serviceAccount->service(),
                                                                         name.isEmpty() ? accountID : name);
        record->setAccountID(accountID);
        m_recordsByAccountID->insert(accountID, record);
    }
    if (!parentID.isEmpty()) {
        m_addedSubGroupsByGroupID[parentID].append(record);
        if (const auto parent = recordForAccountID(parentID))
            m_removedGroupsByAccount[parent.get()].removeAll(record);
    } else {
        m_topLevelOrganizations.append(record);
        m_removedGroupsByAccount[m_serviceAccount.get()].removeAll(record);
    }
    m_organizationsByID.insert(accountID, record);
    m_updatedAccountIDs.insert(accountID);
    VLServiceOrganizationUpdater::updateServiceOrganization(*record, fetched);
    if (record->isInserted())
        m_changeset.addInsertedObject(*record);
    else if (record->hasChanges())
        m_changeset.addUpdatedObject(*record);
    m_obsoleteServiceOrganizations.removeAll(record);
}
