#pragma once

#include "VLGitRepositoryQueue.h"

#include <QHash>
#include <QList>
#include <memory>
#include <mutex>

class VLGitRepository;

// The repository queues, one per repository, keyed by the record's uuid; they live until quit.
class VLGitRepositoryQueueManager {
public:
    static VLGitRepositoryQueueManager& sharedManager();

    // Creates the queue on first request.
    std::shared_ptr<VLGitRepositoryQueue>
    repositoryQueueForRepository(const std::shared_ptr<VLGitRepository>& repository);
    void setRepositoryQueue(const std::shared_ptr<VLGitRepositoryQueue>& queue,
                            const std::shared_ptr<VLGitRepository>& repository);
    QList<std::shared_ptr<VLGitRepositoryQueue>> allRepositoryQueues() const;
    // At quit: terminates every queue, then forgets them.
    void terminateAllRepositoryQueues(
        std::chrono::milliseconds gracePeriod = VLGitRepositoryQueue::DefaultTerminationGracePeriod);

private:
    mutable std::mutex m_mutex;
    QHash<QString, std::shared_ptr<VLGitRepositoryQueue>> m_repositoryQueues;
};
