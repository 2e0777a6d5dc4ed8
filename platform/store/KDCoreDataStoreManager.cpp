/*
 * Holds one process-wide shared pointer to a default store; setting and reading it take the same
 * mutex, and readers share ownership.
 */
#include "KDCoreDataStore.h"

KDCoreDataStoreManager& KDCoreDataStoreManager::sharedManager()
{
    static KDCoreDataStoreManager manager;
    return manager;
}

void KDCoreDataStoreManager::setDefaultStore(std::shared_ptr<KDCoreDataStore> store)
{
    std::lock_guard lock(m_mutex);
    m_defaultStore = std::move(store);
}

std::shared_ptr<KDCoreDataStore> KDCoreDataStoreManager::defaultStore() const
{
    std::lock_guard lock(m_mutex);
    return m_defaultStore;
}
