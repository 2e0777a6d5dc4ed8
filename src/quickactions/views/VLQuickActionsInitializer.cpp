/*
 * Switches the feature on: it creates the shared manager and adds two File menu items whose
 * command names match those the manager registers on each window.
 */
#include "VLQuickActionsInitializer.h"

#include "VLMainWindowController.h"
#include "VLQuickActionsControllerManager.h"

#include <QKeySequence>

void VLQuickActionsInitializer::install()
{
    // Called for its effect alone: the first call runs the constructor, which attaches the
    // controllers.
    VLQuickActionsControllerManager::sharedManager();
    // Enabled as the area's validator says.
    VLMainWindowController::addMenuBarExtender([](VLMainWindowController& controller) {
        using Rank = VLMainWindowController::MenuItemRank;
        constexpr auto File = VLMainWindowController::MenuRank::File;
        controller.addCommandMenuItem(File, Rank::QuickOpen, QObject::tr("Quick Open…"),
                                      QStringLiteral("openQuickly:"),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
        controller.addCommandMenuItem(File, Rank::QuickActions, QObject::tr("Quick Actions…"),
                                      QStringLiteral("showQuickActions:"),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    });
}
