/*
 * Passes events on to the repository manager: URLs found by the finder become records, and changed
 * finder paths update the ignored flags. Both requests drop their results and errors.
 */
#include "VLGitRepositoryCacheController.h"

#include "MainQueue.h"
#include "VLGitRepositoryFinderPathsManager.h"
#include "VLGitRepositoryManager.h"

std::shared_ptr<VLGitRepositoryCacheController> VLGitRepositoryCacheController::sharedController()
{
    // Uses new because the constructor is private, which std::make_shared couldn't reach.
    static const std::shared_ptr<VLGitRepositoryCacheController> controller(new VLGitRepositoryCacheController);
    return controller;
}

VLGitRepositoryCacheController::VLGitRepositoryCacheController()
{
    m_pathsObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitRepositoryFinderPathsDidUpdateNotification), nullptr, [](const Notification&) {
            VLGitRepositoryManager().updateIgnoredRepositoriesWithIgnoredFilePaths(
                VLGitRepositoryFinderPathsManager::sharedManager().ignoredFilePaths(), [](const ErrorPtr&) {});
        });
}

void VLGitRepositoryCacheController::repositoryFinderDidFindRepositoryURLs(VLGitRepositoryFinder&,
                                                                           const QList<QUrl>& repositoryURLs)
{
    // The finder makes this call on its callback queue while holding its lock, so the work is
    // moved to the main queue and the finder can go on.
    MainQueue::async([repositoryURLs] {
        VLGitRepositoryManager().fetchOrCreateRepositoriesWithFileURLs(
            repositoryURLs, [](const QList<ObjectID>&, const ErrorPtr&) {});
    });
}
