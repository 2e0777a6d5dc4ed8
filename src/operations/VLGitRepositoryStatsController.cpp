/*
 * Has the repository's stats reloaded when updating starts and again at each branch update that
 * the observer reports. Observer and manager are created at first use and then kept, so updating
 * can be stopped and started repeatedly.
 */
#include "VLGitRepositoryStatsController.h"

#include "VLGitRepositoryManager.h"
#include "VLGitRepositoryObserver.h"

VLGitRepositoryStatsController::VLGitRepositoryStatsController(
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitController(repository)
{
}

VLGitRepositoryStatsController::~VLGitRepositoryStatsController()
{
    // Tests the member instead of calling repositoryObserver(), which would create an observer
    // just to stop it, at a time when weak_from_this() no longer yields a live object.
    if (m_repositoryObserver)
        m_repositoryObserver->stopObserving();
}

void VLGitRepositoryStatsController::startUpdating()
{
    updateStats();
    repositoryObserver().startObserving();
}

void VLGitRepositoryStatsController::stopUpdating()
{
    repositoryObserver().stopObserving();
}

void VLGitRepositoryStatsController::restartUpdating()
{
    stopUpdating();
    startUpdating();
}

void VLGitRepositoryStatsController::updateStats()
{
    // The empty callback drops the outcome: a failed reload is not reported here.
    repositoryManager().reloadStatsForRepository(repository(), [](const ErrorPtr&) {});
}

void VLGitRepositoryStatsController::repositoryDidUpdateBranches(const Notification&)
{
    updateStats();
}

VLGitRepositoryObserver& VLGitRepositoryStatsController::repositoryObserver()
{
    // Not done in the constructor, where weak_from_this() would still be empty.
    if (!m_repositoryObserver)
        m_repositoryObserver =
            VLGitRepositoryObserver::observerWithRepository(repository(), weak_from_this());
    return *m_repositoryObserver;
}

VLGitRepositoryManager& VLGitRepositoryStatsController::repositoryManager()
{
    if (!m_repositoryManager)
        m_repositoryManager = std::make_unique<VLGitRepositoryManager>();
    return *m_repositoryManager;
}
