#include "VLPreferencesInitializer.h"

#include "UserDefaults.h"
#include "VLAvatarImageLoader.h"
#include "VLGitUserProfilesController.h"
#include "VLMainWindowController.h"
#include "VLUserPreferencesDefaults.h"
#include "VLUserPreferencesWindowController.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

void VLPreferencesInitializer::install()
{
    VLUserPreferencesDefaults::registerDefaults();
    // The panes show avatars, and no control switches them off.
    UserDefaults::standardUserDefaults().registerDefaults(
        {{QString::fromLatin1(VLUserDefaultsGravatarEnabled), true}});
    VLGitUserProfilesController::sharedController().setManageUserProfilesHandler([] {
        VLUserPreferencesWindowController& preferences = VLUserPreferencesWindowController::shared();
        preferences.showWindow();
        preferences.showUserProfilesTab();
    });
    VLMainWindowController::addMenuBarExtender([](VLMainWindowController& controller) {
        QMenu* editMenu = controller.mainWindow()->menuBar()->findChild<QMenu*>(QStringLiteral("editMenu"));
        if (!editMenu)
            return;
        editMenu->addSeparator();
        QAction* preferences = editMenu->addAction(QObject::tr("Preferences…"));
        preferences->setObjectName(QStringLiteral("showPreferences"));
        preferences->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
        preferences->setMenuRole(QAction::PreferencesRole);
        QObject::connect(preferences, &QAction::triggered, editMenu,
                         [] { VLUserPreferencesWindowController::shared().showWindow(); });
    });
}
