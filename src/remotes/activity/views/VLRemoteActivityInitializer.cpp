#include "VLRemoteActivityInitializer.h"

#include "VLActivityWindowController.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRemoteActivityRecorder.h"
#include "VLGitRepositoryActivityManager.h"
#include "VLGitRepositoryActivityRecorder.h"
#include "VLGitRepositoryQueue.h"
#include "VLMainWindowController.h"
#include "VLRepositoryViewController.h"

#include "ManagedObjectContext.h"

#include <QAction>
#include <QMenu>

void VLRemoteActivityInitializer::install()
{
    // The repository log lives in memory: it needs no store.
    VLGitRepositoryQueue::setRepositoryActivityObserver(
        std::make_shared<VLGitRepositoryActivityRecorder>(VLGitRepositoryActivityManager::sharedManager()));
    VLActivityWindowController::registerWindowRestoration();
    VLMainWindowController::addMenuBarExtender([](VLMainWindowController& controller) {
        QAction* activity =
            controller.addMenuItem(VLMainWindowController::MenuRank::Window,
                                   VLMainWindowController::MenuItemRank::Activity, QObject::tr("Activity"));
        activity->setObjectName(QStringLiteral("showActivityWindow:"));
        QObject::connect(activity, &QAction::triggered, activity,
                         [] { VLActivityWindowController::sharedController().showActivityWindow(); });
        // The log lives in the store, which another process may hold.
        QObject::connect(
            controller.sharedMenu(VLMainWindowController::MenuRank::Window), &QMenu::aboutToShow, activity,
            [activity] { activity->setEnabled(ManagedObjectContext::mainContext() != nullptr); });
    });
    // Without a store (another process has it) there is no log to keep.
    if (!ManagedObjectContext::mainContext())
        return;
    VLGitRemoteActivityManager& manager = VLGitRemoteActivityManager::sharedManager();
    manager.interruptRunsOfAnEarlierLaunch();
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
