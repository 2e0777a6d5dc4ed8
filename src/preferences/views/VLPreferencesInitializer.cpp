/*
 * Ties the preferences to the rest of the application purely by registration: default values, a
 * handler for managing profiles, a loader and a performer for themes in the palette, and an
 * extender for the menu bar. The callbacks capture nothing and fetch the shared window or
 * controller when they run, so none of them depends on an object made here.
 */
#include "VLPreferencesInitializer.h"

#include "UserDefaults.h"
#include "VLAvatarImageLoader.h"
#include "VLGitUserProfilesController.h"
#include "VLMainWindowController.h"
#include "VLQuickActionConfiguration.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObjectActionDescription.h"
#include "VLQuickActionObjectItem.h"
#include "VLQuickActionThemeObjectItemLoader.h"
#include "VLQuickActionsController.h"
#include "VLThemeActionController.h"
#include "VLThemeFileLocations.h"
#include "VLUserPreferencesDefaults.h"
#include "VLUserPreferencesGeneralViewController.h"
#include "VLUserPreferencesWindowController.h"

#include <QAction>
#include <QKeySequence>

void VLPreferencesInitializer::install()
{
    VLUserPreferencesDefaults::registerDefaults();
    VLUserPreferencesGeneralViewController::registerDefaults();
    // The panes show avatars, and no control switches them off.
    UserDefaults::standardUserDefaults().registerDefaults(
        {{QString::fromLatin1(VLUserDefaultsGravatarEnabled), true}});
    VLGitUserProfilesController::sharedController().setManageUserProfilesHandler([] {
        VLUserPreferencesWindowController& preferences = VLUserPreferencesWindowController::shared();
        preferences.showWindow();
        preferences.showUserProfilesTab();
    });
    // The palette lists the themes and applies the chosen one to the current appearance.
    VLQuickActionConfiguration::registerLoaderFactory(VLQuickActionObjectType::Theme, [] {
        // Each call of the factory makes a fresh loader and asks for the themes folder then, not
        // at registration.
        auto loader = std::make_shared<VLQuickActionThemeObjectItemLoader>();
        loader->setThemesFolderURL(VLThemeFileLocations::themesFolderURL());
        return loader;
    });
    VLQuickActionsController::registerPerformer(
        VLQuickActionObjectType::Theme,
        [](VLQuickActionsController&, const std::shared_ptr<VLQuickActionObjectActionDescription>& action,
           const std::shared_ptr<VLQuickActionObjectItem>& item) {
            // The item, a theme inside it and the theme its pointer holds may each be missing, so
            // all three are tested before the dereference. An action with another name does
            // nothing here.
            const auto* theme = item ? item->representedObjectAs<VLThemePtr>() : nullptr;
            if (action && action->name() == QLatin1String(VLQuickActionNameApplyTheme) && theme && *theme)
                VLThemeActionController::sharedController().activateTheme(*theme);
        });
    VLMainWindowController::addMenuBarExtender([](VLMainWindowController& controller) {
        using Rank = VLMainWindowController::MenuItemRank;
        // This class is not a QObject, so the menu titles are translated in QObject's context.
        QAction* preferences = controller.addMenuItem(VLMainWindowController::MenuRank::Edit,
                                                      Rank::Preferences, QObject::tr("Preferences…"));
        preferences->setObjectName(QStringLiteral("showPreferences"));
        preferences->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
        // On macOS, Qt uses this role to move the action into the application menu.
        preferences->setMenuRole(QAction::PreferencesRole);
        // The action is its own context object, so the connection ends with it when its window's
        // menu goes.
        QObject::connect(preferences, &QAction::triggered, preferences,
                         [] { VLUserPreferencesWindowController::shared().showWindow(); });
        // The global identity, signing and profiles are edited in the Git pane.
        QAction* identity = controller.addMenuItem(VLMainWindowController::MenuRank::File, Rank::GitIdentity,
                                                   QObject::tr("Git Identity…"));
        identity->setObjectName(QStringLiteral("showGitConfigTab"));
        QObject::connect(identity, &QAction::triggered, identity, [] {
            VLUserPreferencesWindowController& preferences = VLUserPreferencesWindowController::shared();
            preferences.showWindow();
            preferences.showGitConfigTab();
        });
    });
}
