#pragma once

#include "VLUpdateChangeset.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <memory>
#include <optional>

class VLServiceAccount;
class VLServiceOrganizationAdapter;

// Merges the complete list of a user account's organisations, groups, teams or projects into the
// store: one record per fetched ID, top-level ones as the account's organisations, nested groups
// under their parents and among its accessible groups, and what the service no longer lists
// detached and deleted. Runs inside the account's context; never saves.
class VLServiceOrganizationsUpdater {
public:
    VLServiceOrganizationsUpdater(
        std::shared_ptr<VLServiceAccount> serviceAccount,
        QList<std::shared_ptr<const VLServiceOrganizationAdapter>> fetchedServiceOrganizations);

    void update(bool removeObsolete = true);
    // Organisations created, changed and deleted.
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    void mergeOrganization(const VLServiceOrganizationAdapter& fetched);
    std::shared_ptr<VLServiceAccount> recordForAccountID(const QString& accountID);

    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    QList<std::shared_ptr<const VLServiceOrganizationAdapter>> m_fetchedServiceOrganizations;
    VLUpdateChangeset m_changeset;
    QList<std::shared_ptr<VLServiceAccount>> m_obsoleteServiceOrganizations;
    QList<std::shared_ptr<VLServiceAccount>> m_topLevelOrganizations;
    QSet<QString> m_updatedAccountIDs;
    QHash<QString, const VLServiceOrganizationAdapter*> m_fetchedOrganizationsByID;
    QHash<QString, std::shared_ptr<VLServiceAccount>> m_organizationsByID;
    // The stored organisation records by account ID, read once: the account's own before the
    // service's others, and the records this run made.
    std::optional<QHash<QString, std::shared_ptr<VLServiceAccount>>> m_recordsByAccountID;
    QHash<QString, QList<std::shared_ptr<VLServiceAccount>>> m_addedSubGroupsByGroupID;
    // Per holder (the user account or a parent group): the records it loses unless claimed.
    QHash<VLServiceAccount*, QList<std::shared_ptr<VLServiceAccount>>> m_removedGroupsByAccount;
    QHash<VLServiceAccount*, std::shared_ptr<VLServiceAccount>> m_holders;
};
