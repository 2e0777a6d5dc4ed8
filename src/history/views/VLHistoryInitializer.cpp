#include "VLHistoryInitializer.h"

#include "VLCommitViewController.h"
#include "VLHistoryViewController.h"
#include "VLHistoryViewSettingsMenuController.h"
#include "VLHistoryViewSettingsMenuGenerator.h"
#include "VLMainWindowController.h"

#include <QAction>
#include <QMainWindow>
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
        auto* menuController = new VLHistoryViewSettingsMenuController(history, true, history);
        // Its items are made as it opens. Until it first does, a stand-in on the window has Show
        // Graph's key equivalent; it goes as the menu's own Show Graph takes the key.
        auto* showGraph = new QAction(QObject::tr("Show Graph"), history);
        showGraph->setShortcut(VLHistoryViewSettingsMenuGenerator::showGraphKeys());
        QObject::connect(showGraph, &QAction::triggered, menuController,
                         [menuController, showGraph] { menuController->toggleGraph(showGraph); });
        controller.mainWindow()->addAction(showGraph);
        QObject::connect(
            history, &QMenu::aboutToShow, showGraph, [showGraph] { delete showGraph; }, Qt::SingleShotConnection);
    });
}
