#pragma once

#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "VLApplicationInitializing.h"

#include <memory>
#include <vector>

class VLCoreDataStore;

// The first start-up step: opens the model store (rebuilding it empty when it cannot be migrated or
// when the user forces it) and sets up the main and background contexts, each merging the other's
// saves. Keep it alive for the whole run: it owns the merge observers.
class VLCoreDataInitializer : public VLApplicationInitializing {
public:
    // Rebuild the store before it is opened (the user held Alt+Shift at start).
    bool forceRestoreBackup() const { return m_forceRestoreBackup; }
    void setForceRestoreBackup(bool force) { m_forceRestoreBackup = force; }
    std::shared_ptr<VLCoreDataStore> coreDataStore() const { return m_coreDataStore; }

    // Main thread only. True when the store is open and both contexts exist.
    bool initialize(ErrorPtr* error) override;
    void configureContexts();
    bool shouldPerformFailOverForCoreDataError(const Error& error) const;
    // Rebuilds the store empty and sets its failOver.
    bool performFailOverForCoreDataStore(ErrorPtr* error);
    // Merges every save of the source into the destination, on the destination's queue.
    static ObserverToken observeSaves(const std::shared_ptr<ManagedObjectContext>& source,
                                      const std::shared_ptr<ManagedObjectContext>& destination,
                                      bool intoMainContext);
    // A private-queue context of one command on the background context's store, so that a failed
    // save rolls back nothing but that command's edits; its saves merge into the main and
    // background contexts for as long as it lives.
    static std::shared_ptr<ManagedObjectContext>
    makeCommandContext(const std::shared_ptr<ManagedObjectContext>& background, const QString& name);

private:
    std::shared_ptr<ManagedObjectContext> makeContext(ConcurrencyType type, const char* name) const;

    bool m_forceRestoreBackup = false;
    std::shared_ptr<VLCoreDataStore> m_coreDataStore;
    std::vector<ObserverToken> m_mergeObservers;
};
