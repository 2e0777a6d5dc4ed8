/*
 * Keeps one replaceable context for the whole process behind a mutex, so one thread can read it
 * while another sets it.
 */
#include "VLServiceContextManager.h"

#include "ManagedObjectContext.h"

VLServiceContextManager& VLServiceContextManager::sharedManager()
{
    static VLServiceContextManager manager;
    return manager;
}

std::shared_ptr<ManagedObjectContext> VLServiceContextManager::backgroundContext() const
{
    std::lock_guard lock(m_mutex);
    // The fallback is asked for on each call and not stored, so setting null brings it back.
    return m_backgroundContext ? m_backgroundContext : ManagedObjectContext::backgroundContext();
}

void VLServiceContextManager::setBackgroundContext(std::shared_ptr<ManagedObjectContext> context)
{
    std::lock_guard lock(m_mutex);
    m_backgroundContext = std::move(context);
}
