#pragma once

#include <memory>
#include <mutex>

class ManagedObjectContext;

// Holds the context that the service managers use for their work.
class VLServiceContextManager {
public:
    static VLServiceContextManager& sharedManager();

    // The context set, else the store's background context.
    std::shared_ptr<ManagedObjectContext> backgroundContext() const;
    void setBackgroundContext(std::shared_ptr<ManagedObjectContext> context);

private:
    VLServiceContextManager() = default;
    mutable std::mutex m_mutex;
    std::shared_ptr<ManagedObjectContext> m_backgroundContext;
};
