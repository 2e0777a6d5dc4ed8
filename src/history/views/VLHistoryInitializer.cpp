#include "VLHistoryInitializer.h"

#include "VLCommitViewController.h"
#include "VLHistoryViewController.h"
#include "VLHistoryViewSettingsMenuController.h"
#include "VLMainWindowController.h"

#include <QMenu>

void VLHistoryInitializer::install()
{
    VLHistoryViewController::registerContentViewControllerFactory();
    VLCommitViewController::registerContentViewControllerFactory();
    VLMainWindowController::addMenuBarExtender([](VLMainWindowController& controller) {
        QMenu* history =
            controller.addSubmenu(VLMainWindowController::MenuRank::View,
                                  VLMainWindowController::MenuItemRank::History, QObject::tr("History"));
        history->setObjectName(QStringLiteral("historyViewSettingsMenu"));
        // The main menu's instance alone has the key equivalent of Show Graph.
        // Filled at once so that its key equivalent works before it first opens.
        (new VLHistoryViewSettingsMenuController(history, true, history))->menuNeedsUpdate();
    });
}
