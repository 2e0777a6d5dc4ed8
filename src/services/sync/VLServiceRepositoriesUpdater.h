#pragma once

#include "ObjectID.h"
#include "VLServiceRepositoryUpdater.h"
#include "VLUpdateChangeset.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <memory>
#include <optional>

class VLServiceAccount;
class VLServiceAccountAdapter;
class VLServiceOrganizationAdapter;
class VLServiceRepository;
class VLServiceRepositoryAdapter;

// Merges the complete list one scope of an account fetched (its own and collaborator repositories,
// or one organisation's) into the store: owners resolved once each, repositories found by owner
// and name (letter case aside), and what the service no longer lists in that scope deleted. Runs
// inside the account's context; never saves.
class VLServiceRepositoriesUpdater {
public:
    // One fetched repository as the merge reads it, read touching no record: a caller prepares
    // the list before it takes the context, which serves one merge at a time.
    struct PreparedRepository {
        std::shared_ptr<const VLServiceAccountAdapter> owner;
        // The owner as an organisation, when it is one.
        const VLServiceOrganizationAdapter* organization = nullptr;
        QString ownerID;
        QString ownerName;
        QString repositoryID;
        // The name without regard to case: a repository's key under its owner.
        QString nameKey;
        VLServiceRepositoryUpdater::FetchedValues values;
    };
    using PreparedRepositories = QList<PreparedRepository>;
    static PreparedRepositories
    prepare(const QList<std::shared_ptr<const VLServiceRepositoryAdapter>>& fetchedServiceRepositories);

    VLServiceRepositoriesUpdater(
        std::shared_ptr<VLServiceAccount> serviceAccount,
        std::shared_ptr<VLServiceAccount> organizationAccount,
        QList<std::shared_ptr<const VLServiceRepositoryAdapter>> fetchedServiceRepositories);
    VLServiceRepositoriesUpdater(std::shared_ptr<VLServiceAccount> serviceAccount,
                                 std::shared_ptr<VLServiceAccount> organizationAccount,
                                 PreparedRepositories fetchedServiceRepositories);

    // Without removal, what the list lacks stays (a list of one repository, say).
    void update(bool removeObsolete = true);
    // The same merge in steps, for a list that comes page by page: begin, each page in the list's
    // order, then finish, which relates the owners and deletes what no page held.
    void begin(bool removeObsolete = true);
    void mergeFetchedRepositories(const PreparedRepositories& page);
    void finish();
    // Before finish: repositories another context made since the list was asked for (Create
    // Repository), which the list cannot name; finish does not delete them.
    void keepRepositoriesMadeElsewhere(QSet<ObjectID> repositories)
    {
        m_madeElsewhere = std::move(repositories);
    }
    // Repositories created, changed and deleted; owners and relations are not in it.
    const VLUpdateChangeset& changeset() const { return m_changeset; }
    // The record of each fetched repository that was merged, in the list's order.
    const QList<std::shared_ptr<VLServiceRepository>>& mergedRepositories() const
    {
        return m_mergedRepositories;
    }

private:
    struct Owner {
        std::shared_ptr<VLServiceAccount> record;
        QList<std::shared_ptr<VLServiceRepository>> repositories;
        // The owner's stored repositories by case-folded name, read once.
        QHash<QString, std::shared_ptr<VLServiceRepository>> repositoriesByName;
    };

    QList<std::shared_ptr<VLServiceRepository>> obsoleteRepositories() const;
    Owner* ownerForFetchedRepository(const PreparedRepository& fetched);
    std::shared_ptr<VLServiceAccount> storedOwner(const PreparedRepository& fetched);
    std::shared_ptr<VLServiceAccount> newOwner(const PreparedRepository& fetched) const;
    void attachOwner(Owner& owner);
    // After a complete user-level list: an owner who shares nothing with the account any more is
    // no inviter of it, or it stayed in the sidebar with an empty page for ever.
    void detachFormerInviters();
    // The account's organisation or accessible group of that account ID, from a table read once a
    // run: every owner of the list is looked up among them.
    std::shared_ptr<VLServiceAccount> organizationOrGroupForAccountID(const QString& accountID);
    const QList<std::shared_ptr<VLServiceAccount>>& organizationsAndGroups() const;

    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    std::shared_ptr<VLServiceAccount> m_organizationAccount;
    PreparedRepositories m_fetchedServiceRepositories;
    VLUpdateChangeset m_changeset;
    QList<std::shared_ptr<VLServiceRepository>> m_mergedRepositories;
    // What the scope held before the merge, and which of them a fetched entry found.
    QList<std::shared_ptr<VLServiceRepository>> m_obsoleteCandidates;
    bool m_removesObsolete = false;
    QSet<VLServiceRepository*> m_claimed;
    QSet<ObjectID> m_madeElsewhere;
    // This run's owners by key (account ID, else user name), and the other keys that found them.
    QList<std::shared_ptr<Owner>> m_owners;
    QHash<QString, std::shared_ptr<Owner>> m_ownersByKey;
    std::optional<QHash<QString, std::shared_ptr<VLServiceAccount>>> m_organizationsByAccountID;
    mutable std::optional<QList<std::shared_ptr<VLServiceAccount>>> m_organizationsAndGroups;
};
