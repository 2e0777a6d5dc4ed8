/*
 * Keeps one queue per repository uuid, so that callers who ask for the same repository share one
 * ordering of operations. A single mutex guards the map, and queues are handed out as shared_ptr
 * copies that outlive its clearing at quit.
 */
#include "VLGitRepositoryQueueManager.h"

#include "Assert.h"
#include "VLGitRepository.h"

VLGitRepositoryQueueManager& VLGitRepositoryQueueManager::sharedManager()
{
    static VLGitRepositoryQueueManager manager;
    return manager;
}

std::shared_ptr<VLGitRepositoryQueue>
VLGitRepositoryQueueManager::repositoryQueueForRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return nullptr;
    const QString uuid = repository->uuid();
    std::lock_guard lock(m_mutex);
    // The subscript inserts a null entry for an unknown uuid, and the reference fills it in place.
    // Because both happen under one lock, two simultaneous first requests get the same queue.
    std::shared_ptr<VLGitRepositoryQueue>& queue = m_repositoryQueues[uuid];
    if (!queue)
        queue = std::make_shared<VLGitRepositoryQueue>(repository);
    return queue;
}

void VLGitRepositoryQueueManager::setRepositoryQueue(const std::shared_ptr<VLGitRepositoryQueue>& queue,
                                                     const std::shared_ptr<VLGitRepository>& repository)
{
    VL_PARAMETER_ASSERT(queue != nullptr, "queue");
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!queue || !repository)
        return;
    const QString uuid = repository->uuid();
    std::lock_guard lock(m_mutex);
    // Replaces a queue already stored for the uuid. Callers holding the old one keep using it, and
    // its operations are not ordered against those of the new one.
    m_repositoryQueues.insert(uuid, queue);
}

QList<std::shared_ptr<VLGitRepositoryQueue>> VLGitRepositoryQueueManager::allRepositoryQueues() const
{
    std::lock_guard lock(m_mutex);
    return m_repositoryQueues.values();
}

void VLGitRepositoryQueueManager::terminateAllRepositoryQueues(std::chrono::milliseconds gracePeriod)
{
    // Terminating outside the lock: the grace period may turn the main event loop.
    for (const auto& queue : allRepositoryQueues())
        queue->terminate(gracePeriod);
    std::lock_guard lock(m_mutex);
    m_repositoryQueues.clear();
}
