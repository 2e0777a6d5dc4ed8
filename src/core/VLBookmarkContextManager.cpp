/*
 * Holds one context for the whole process, with a mutex guarding its replacement.
 */
#include "VLBookmarkContextManager.h"

#include "ManagedObjectContext.h"

VLBookmarkContextManager& VLBookmarkContextManager::defaultManager()
{
    static VLBookmarkContextManager manager;
    return manager;
}

std::shared_ptr<ManagedObjectContext> VLBookmarkContextManager::backgroundContext() const
{
    std::lock_guard lock(m_mutex);
    // The fallback is not stored, so the next call asks for it again; setting null returns to it.
    return m_backgroundContext ? m_backgroundContext : ManagedObjectContext::backgroundContext();
}

void VLBookmarkContextManager::setBackgroundContext(std::shared_ptr<ManagedObjectContext> context)
{
    std::lock_guard lock(m_mutex);
    m_backgroundContext = std::move(context);
}
