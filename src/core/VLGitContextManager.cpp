/*
 * Guards one shared context pointer with a mutex; a caller gets its own shared_ptr copy, which
 * keeps the context alive even after setBackgroundContext replaces it.
 */
#include "VLGitContextManager.h"

#include "ManagedObjectContext.h"

VLGitContextManager& VLGitContextManager::sharedManager()
{
    static VLGitContextManager manager;
    return manager;
}

std::shared_ptr<ManagedObjectContext> VLGitContextManager::backgroundContext() const
{
    std::lock_guard lock(m_mutex);
    return m_backgroundContext;
}

void VLGitContextManager::setBackgroundContext(std::shared_ptr<ManagedObjectContext> context)
{
    std::lock_guard lock(m_mutex);
    m_backgroundContext = std::move(context);
}
