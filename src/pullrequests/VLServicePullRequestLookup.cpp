/*
 * Resolves the accounts and repositories named in fetched data to stored records of one service,
 * creating those that are absent. Each table is filled on first need, and new records are entered
 * in it at once, so a second mention in the same run finds the first one's record. A repository
 * that has to be created gets its owner through the account lookup, so both kinds share the
 * account tables. The tables are not refreshed from the store afterwards.
 */
#include "VLServicePullRequestLookup.h"

#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountAdapter.h"
#include "VLServiceAccountUpdater.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryAdapter.h"
#include "VLServiceRepositoryUpdater.h"

VLServicePullRequestLookup::VLServicePullRequestLookup(std::shared_ptr<VLService> service)
    : m_service(std::move(service))
{
}

void VLServicePullRequestLookup::loadAccounts()
{
    if (m_accountsLoaded)
        return;
    m_accountsLoaded = true;
    for (const auto& account : m_service->allAccounts()) {
        // The first account with an ID or a user name keeps the entry; later duplicates are passed
        // over.
        if (!account->accountID().isEmpty() && !m_accountsByID.contains(account->accountID()))
            m_accountsByID.insert(account->accountID(), account);
        const QString username = account->username().toLower();
        if (!username.isEmpty() && !m_accountsByUsername.contains(username))
            m_accountsByUsername.insert(username, account);
    }
}

std::shared_ptr<VLServiceAccount>
VLServicePullRequestLookup::fetchOrCreateServiceAccount(const VLServiceAccountAdapter& fetched)
{
    loadAccounts();
    const QString id = fetched.serviceAccountID();
    const QString username = fetched.serviceAccountUsername();
    if (!id.isEmpty())
        if (const auto found = m_accountsByID.value(id))
            return found;
    // A name alone settles it only when one side has no ID. Fetched ID 7 named "Ann" does not take
    // a stored "ann" with ID 5, since the differing IDs mean two accounts; a stored "ann" without
    // an ID is taken.
    if (!username.isEmpty())
        if (const auto found = m_accountsByUsername.value(username.toLower());
            found && (id.isEmpty() || found->accountID().isEmpty()))
            return found;
    // An ID that matched nothing is not enough for a new record, which is made from the user name.
    if (username.isEmpty())
        return nullptr;
    auto account = fetched.serviceAccountType() == VLServiceAccountType::Organization
                       ? VLServiceAccount::organizationServiceAccountWithService(m_service, username)
                       : VLServiceAccount::userServiceAccountWithService(m_service, username);
    VLServiceAccountUpdater::updateServiceAccount(*account, fetched);
    if (!id.isEmpty())
        m_accountsByID.insert(id, account);
    // This replaces an entry of the same name, so a later mention by name alone gets the newer
    // account.
    m_accountsByUsername.insert(username.toLower(), account);
    return account;
}

void VLServicePullRequestLookup::loadRepositories()
{
    if (m_repositoriesLoaded)
        return;
    m_repositoriesLoaded = true;
    ManagedObjectContext& context = *m_service->managedObjectContext();
    // One read of the service's repositories that have an ID: an account may hold many.
    const auto repositories =
        context.fetch<VLServiceRepository>(!Predicate::isNull(QStringLiteral("repositoryID")), {}, nullptr);
    if (!repositories)
        return;
    for (const auto& repository : *repositories) {
        // The fetch covers the repositories of every service in the context, so those of other
        // services are dropped here by object ID.
        const auto service = repository->service();
        if (service && service->objectID() == m_service->objectID() &&
            !m_repositoriesByID.contains(repository->repositoryID()))
            m_repositoriesByID.insert(repository->repositoryID(), repository);
    }
}

std::shared_ptr<VLServiceRepository>
VLServicePullRequestLookup::fetchOrCreateServiceRepository(const VLServiceRepositoryAdapter& fetched)
{
    const QString id = fetched.serviceRepositoryID();
    if (id.isEmpty())
        return nullptr;
    loadRepositories();
    auto repository = m_repositoriesByID.value(id);
    if (!repository) {
        const auto owner = fetched.serviceRepositoryOwner();
        const auto account = owner ? fetchOrCreateServiceAccount(*owner) : nullptr;
        repository = m_service->managedObjectContext()->insert<VLServiceRepository>();
        repository->setRepositoryID(id);
        // Without a usable owner the repository is still created, just with no account set.
        if (account)
            repository->setAccount(account);
        m_repositoriesByID.insert(id, repository);
    }
    // Once a run: many pull requests name the same repository.
    if (!m_updatedRepositoryIDs.contains(id)) {
        m_updatedRepositoryIDs.insert(id);
        VLServiceRepositoryUpdater::updateServiceRepository(*repository, fetched);
    }
    return repository;
}
