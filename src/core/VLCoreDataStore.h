#pragma once

#include "KDCoreDataStore.h"

#include <atomic>

// Velto's model store.
class VLCoreDataStore : public KDCoreDataStore {
public:
    using KDCoreDataStore::KDCoreDataStore;

    // The default store of the process, when it is a VLCoreDataStore.
    static std::shared_ptr<VLCoreDataStore> defaultStore();

    // True once the store was rebuilt empty during this run (forced, or after a migration error);
    // start-up steps with backup files then restore their records from them.
    bool failOver() const { return m_failOver; }
    void setFailOver(bool failOver) { m_failOver = failOver; }

private:
    std::atomic<bool> m_failOver = false;
};
