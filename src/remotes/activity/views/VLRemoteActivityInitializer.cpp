#include "VLRemoteActivityInitializer.h"

#include "VLActivityWindowController.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRemoteActivityRecorder.h"
#include "VLGitRepositoryActivityManager.h"
#include "VLGitRepositoryActivityRecorder.h"
#include "VLGitRepositoryQueue.h"
#include "VLRepositoryViewController.h"

#include "ManagedObjectContext.h"

void VLRemoteActivityInitializer::install()
{
    // The repository log lives in memory: it needs no store.
    VLGitRepositoryQueue::setRepositoryActivityObserver(
        std::make_shared<VLGitRepositoryActivityRecorder>(VLGitRepositoryActivityManager::sharedManager()));
    VLActivityWindowController::registerWindowRestoration();
    // Without a store (another process has it) there is no log to keep.
    if (!ManagedObjectContext::mainContext())
        return;
    VLGitRemoteActivityManager& manager = VLGitRemoteActivityManager::sharedManager();
    QList<ObjectID> stale;
    for (const auto& activity : manager.allActiveRemoteActivities())
        stale.append(activity->objectID());
    manager.resetRemoteActivitiesWithIDs(stale);
    manager.startRemovingExpiredRemoteActivities();
    VLGitRepositoryQueue::setRemoteOperationObserver(std::make_shared<VLGitRemoteActivityRecorder>(manager));
    // Answered in every repository window (its Touch Bar's Activity item among them).
    VLRepositoryViewController::addRepositoryCommand(
        QStringLiteral("showActivityWindow:"),
        {[](const std::shared_ptr<VLGitRepository>&, QObject*) {
             VLActivityWindowController::sharedController().showActivityWindow();
         },
         {}});
}
