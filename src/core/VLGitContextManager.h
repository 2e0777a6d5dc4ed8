#pragma once

#include <memory>
#include <mutex>

class ManagedObjectContext;

// Holds the store's background context, from which the managers take the context of their operations.
class VLGitContextManager {
public:
    static VLGitContextManager& sharedManager();

    std::shared_ptr<ManagedObjectContext> backgroundContext() const;
    void setBackgroundContext(std::shared_ptr<ManagedObjectContext> context);

private:
    VLGitContextManager() = default;
    mutable std::mutex m_mutex;
    std::shared_ptr<ManagedObjectContext> m_backgroundContext;
};
