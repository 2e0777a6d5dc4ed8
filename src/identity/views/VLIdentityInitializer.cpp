/*
 * Connects the identity code to the parts of the program that need it, by handing them functions
 * to call. Getting started receives a reader and a writer for the global identity, the settings
 * row a menu provider, and the repository report a creator. In the other direction, an update of
 * the global configuration leads to a reload action for the repository of each open main window.
 */
#include "VLIdentityInitializer.h"

#include "NotificationCenter.h"
#include "VLActionManager.h"
#include "VLGPGReportCreator.h"
#include "VLGettingStartedGitViewController.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepositoryReportController.h"
#include "VLGitUserInfo.h"
#include "VLGitUserProfilesMenuController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLSettingsGitUserItem.h"

#include <QMenu>

namespace {

// A repository's records hold the identity and signing in effect, the global ones where it sets
// none: the open repositories read them again when the global settings changed (an edit in a
// terminal, read as Velto becomes active), or their commit views kept the identity they opened with.
void reloadOpenRepositoriesIdentity()
{
    for (const auto& controller : VLMainWindowControllerManager::sharedManager().mainWindowControllers()) {
        // A main window may have no repository; it is passed over.
        if (const auto repository = controller->repository()) {
            auto reload = std::make_shared<VLGitReloadRepositoryAction>(repository);
            // Limits the reload to the repository's info, which is where the identity is kept.
            reload->setOptions(qint64(VLGitReloadRepositoryOption::RepositoryInfo));
            VLActionManager::sharedManager().performAction(reload);
        }
    }
}

} // namespace

void VLIdentityInitializer::install()
{
    // The static is initialised on the first call only and holds the token until the program ends,
    // so the observer isn't added twice.
    static const ObserverToken globalConfigToken = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitGlobalConfigDidUpdateNotification), nullptr,
        [](const Notification&) { reloadOpenRepositoriesIdentity(); });
    VLGettingStartedGitViewController::setGlobalConfigReloader(
        [](std::function<void(const ErrorPtr& error)> didLoad) {
            VLGitGlobalConfigManager::sharedManager().reloadGlobalConfigWithCompletionHandler(
                std::move(didLoad));
        });
    VLGettingStartedGitViewController::setGlobalUserWriter(
        [](const QString& name, const QString& email, std::function<void(const ErrorPtr& error)> didWrite) {
            // Built from name and e-mail alone, since the page passes no signing key.
            VLGitGlobalConfigManager::sharedManager().updateGlobalUserWithUserInfo(VLGitUserInfo(name, email),
                                                                                   std::move(didWrite));
        });
    VLSettingsGitUserItem::setUserProfilesMenuProvider(
        [](QMenu& menu, const VLSettingsGitUserItem& item, QWidget* window) {
            // The first value is the title, left empty because a settings row has none. A row
            // without a repository makes the menu act on the global identity.
            VLGitUserProfilesMenuController::fillMenuForIdentity(
                menu, {QString(), item.userName(), item.userEmailAddress(), item.userGPGKey()},
                item.repository(), window);
        });
    // Unlike the observer above, this is added on each call of install().
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLGPGReportCreator(repository).createReport();
        });
}
