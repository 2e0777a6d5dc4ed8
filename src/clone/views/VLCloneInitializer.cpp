#include "VLCloneInitializer.h"

#include "VLGitCloneController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"

#include <QPointer>

namespace {

void addCloneCommands(VLMainWindowController& controller)
{
    const QPointer<QWidget> window(controller.window());
    const auto cloneGit = [window](QObject*) {
        VLGitCloneController::sharedController().cloneGitRepository(window);
    };
    controller.addCommand(QStringLiteral("cloneRepository:"), cloneGit);
    controller.addCommand(QStringLiteral("cloneGitRepository:"), cloneGit);
    controller.addCommand(QStringLiteral("cloneSVNRepository:"), [window](QObject*) {
        VLGitCloneController::sharedController().cloneSVNRepository(window);
    });
}

} // namespace

void VLCloneInitializer::install()
{
    auto& windows = VLMainWindowControllerManager::sharedManager();
    for (const auto& controller : windows.mainWindowControllers())
        addCloneCommands(*controller);
    QObject::connect(&windows, &VLMainWindowControllerManager::windowControllerWasCreated, &windows,
                     [](VLMainWindowController* controller) { addCloneCommands(*controller); });
}
