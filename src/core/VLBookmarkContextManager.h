#pragma once

#include <memory>
#include <mutex>

class ManagedObjectContext;

// Holds the context that the bookmark manager use for their work.
class VLBookmarkContextManager {
public:
    static VLBookmarkContextManager& defaultManager();

    // The context set, else the store's background context.
    std::shared_ptr<ManagedObjectContext> backgroundContext() const;
    void setBackgroundContext(std::shared_ptr<ManagedObjectContext> context);

private:
    VLBookmarkContextManager() = default;
    mutable std::mutex m_mutex;
    std::shared_ptr<ManagedObjectContext> m_backgroundContext;
};
