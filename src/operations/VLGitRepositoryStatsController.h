#pragma once

#include "VLGitController.h"
#include "VLGitRepositoryObserving.h"

#include <memory>

class VLGitRepositoryManager;
class VLGitRepositoryObserver;

// Has the statistics of one shown repository computed again whenever its branches change, between
// startUpdating and stopUpdating. Results reach views through the stats notification. Make it
// shared: the observer holds it weakly. Main thread only.
class VLGitRepositoryStatsController : public VLGitController,
                                       public VLGitRepositoryObserving,
                                       public std::enable_shared_from_this<VLGitRepositoryStatsController> {
public:
    explicit VLGitRepositoryStatsController(const std::shared_ptr<VLGitRepository>& repository);
    ~VLGitRepositoryStatsController() override;

    void startUpdating();
    void stopUpdating();
    void restartUpdating();
    void updateStats();

    void repositoryDidUpdateBranches(const Notification& notification) override;

private:
    VLGitRepositoryObserver& repositoryObserver();
    VLGitRepositoryManager& repositoryManager();

    std::unique_ptr<VLGitRepositoryObserver> m_repositoryObserver;
    std::unique_ptr<VLGitRepositoryManager> m_repositoryManager;
};
