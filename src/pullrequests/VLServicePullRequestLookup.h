#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>

class VLService;
class VLServiceAccount;
class VLServiceAccountAdapter;
class VLServiceRepository;
class VLServiceRepositoryAdapter;

// The accounts and repositories of one service that a sync finds or creates, looked up through
// tables built once per run instead of a scan for every fetched item. Works in the service's
// context and never saves.
class VLServicePullRequestLookup {
public:
    explicit VLServicePullRequestLookup(std::shared_ptr<VLService> service);

    const std::shared_ptr<VLService>& service() const { return m_service; }
    // By the service's account ID, else by user name; a new record otherwise. Null for an
    // account the answer names without ID and user name.
    std::shared_ptr<VLServiceAccount> fetchOrCreateServiceAccount(const VLServiceAccountAdapter& fetched);
    // The repository of that repository ID under any account of the service, brought up to date
    // from the answer; else a new one under the fetched owner.
    std::shared_ptr<VLServiceRepository>
    fetchOrCreateServiceRepository(const VLServiceRepositoryAdapter& fetched);

private:
    void loadAccounts();
    void loadRepositories();

    std::shared_ptr<VLService> m_service;
    bool m_accountsLoaded = false;
    bool m_repositoriesLoaded = false;
    QHash<QString, std::shared_ptr<VLServiceAccount>> m_accountsByID;
    QHash<QString, std::shared_ptr<VLServiceAccount>> m_accountsByUsername; // lower-cased
    QHash<QString, std::shared_ptr<VLServiceRepository>> m_repositoriesByID;
    QSet<QString> m_updatedRepositoryIDs;
};
