/*
 * Narrows the process's default store to this type, or gives null.
 */
#include "VLCoreDataStore.h"

std::shared_ptr<VLCoreDataStore> VLCoreDataStore::defaultStore()
{
    return std::dynamic_pointer_cast<VLCoreDataStore>(KDCoreDataStoreManager::sharedManager().defaultStore());
}
