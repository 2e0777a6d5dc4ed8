/*
 * Gives main windows their quick actions controller: the constructor serves the windows that
 * already exist, and the creation signal serves later ones. It keeps no list of its own; a
 * controller is found again among the direct children of its window controller.
 */
#include "VLQuickActionsControllerManager.h"

#include "UserDefaults.h"
#include "VLGitRepositoryFinderInitializer.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLQuickActionsActionSenderValidator.h"
#include "VLQuickActionsController.h"
#include "VLQuickOpenWindowController.h"

#include <QPointer>

VLQuickActionsControllerManager& VLQuickActionsControllerManager::sharedManager()
{
    static VLQuickActionsControllerManager manager;
    return manager;
}

VLQuickActionsControllerManager::VLQuickActionsControllerManager()
{
    auto& windows = VLMainWindowControllerManager::sharedManager();
    for (const auto& controller : windows.mainWindowControllers())
        attachQuickActionsController(*controller);
    connect(&windows, &VLMainWindowControllerManager::windowControllerWasCreated, this,
            [](VLMainWindowController* controller) { attachQuickActionsController(*controller); });
}

VLQuickActionsController* VLQuickActionsControllerManager::quickActionsControllerForWindowController(
    const VLMainWindowController& controller)
{
    return controller.findChild<VLQuickActionsController*>(QString(), Qt::FindDirectChildrenOnly);
}

void VLQuickActionsControllerManager::attachQuickActionsController(VLMainWindowController& controller)
{
    // A second attachment would add both commands and the validator again.
    if (quickActionsControllerForWindowController(controller))
        return;
    // A child of the window controller: it goes with its window.
    QPointer<VLQuickActionsController> quickActions = new VLQuickActionsController(controller);
    // The command is stored with the window controller and must not keep a bare pointer to the
    // child, which can be destroyed first.
    controller.addCommand(QStringLiteral("showQuickActions:"), [quickActions](QObject*) {
        if (quickActions)
            quickActions->showQuickActions();
    });
    // Needs no quick actions controller, only the window to center the shared panel on.
    controller.addCommand(
        QStringLiteral("openQuickly:"), [window = QPointer<QWidget>(controller.window())](QObject*) {
            VLQuickOpenWindowController::sharedController().showCenteredOnScreenOfWindow(window);
        });
    controller.addActionValidator(std::make_shared<VLQuickActionsActionSenderValidator>());
}
