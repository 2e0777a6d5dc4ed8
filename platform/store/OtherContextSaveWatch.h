#pragma once

#include "NotificationCenter.h"

#include <atomic>
#include <functional>
#include <memory>

class ManagedObjectContext;
struct ContextDidSaveInfo;

// Tells, from the moment it is made, whether a context other than its own saved records that
// `writesWatchedRecords` picks: what a context of its own had read of them may then be stale.
// Saves are heard on whichever thread made them.
class OtherContextSaveWatch {
public:
    OtherContextSaveWatch(const ManagedObjectContext* ownContext,
                          std::function<bool(const ContextDidSaveInfo&)> writesWatchedRecords);
    bool hasSeenSave() const { return m_hasSeenSave->load(); }

private:
    std::shared_ptr<std::atomic<bool>> m_hasSeenSave = std::make_shared<std::atomic<bool>>(false);
    ObserverToken m_observer;
};
