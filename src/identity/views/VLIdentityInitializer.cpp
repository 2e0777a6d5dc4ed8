#include "VLIdentityInitializer.h"

#include "VLGPGReportCreator.h"
#include "VLGettingStartedGitViewController.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitRepositoryReportController.h"
#include "VLGitUserInfo.h"
#include "VLGitUserProfilesMenuController.h"
#include "VLSettingsGitUserItem.h"

#include <QMenu>

void VLIdentityInitializer::install()
{
    VLGettingStartedGitViewController::setGlobalConfigReloader([](std::function<void()> didLoad) {
        VLGitGlobalConfigManager::sharedManager().reloadGlobalConfigWithCompletionHandler(
            [didLoad = std::move(didLoad)](const ErrorPtr&) { didLoad(); });
    });
    VLGettingStartedGitViewController::setGlobalUserWriter(
        [](const QString& name, const QString& email, std::function<void(const ErrorPtr& error)> didWrite) {
            VLGitGlobalConfigManager::sharedManager().updateGlobalUserWithUserInfo(VLGitUserInfo(name, email),
                                                                                   std::move(didWrite));
        });
    VLSettingsGitUserItem::setUserProfilesMenuProvider(
        [](QMenu& menu, const VLSettingsGitUserItem& item, QWidget* window) {
            VLGitUserProfilesMenuController::fillMenuForIdentity(
                menu, {QString(), item.userName(), item.userEmailAddress(), item.userGPGKey()},
                item.repository(), window);
        });
    VLGitRepositoryReportController::addRepositoryReportCreator(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return VLGPGReportCreator(repository).createReport();
        });
}
