#include "VLMainWindowControllerManager.h"

#include "Assert.h"
#include "KDSheet.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLViewReferenceManager.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>

namespace {

VLMainWindowControllerManager::RepositoryOpener& installedRepositoryOpener()
{
    static VLMainWindowControllerManager::RepositoryOpener opener;
    return opener;
}

// A new window opened exactly over the one in front would hide it, and look like no window opened:
// it goes a title bar's height down and right of it, a little smaller where the screen ends there,
// back to the screen's corner once that would make it less than half its size.
void cascadeFrom(const QWidget& front, QWidget& window)
{
    const QScreen* screen = front.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frontFrame = front.frameGeometry();
    const int step = std::max(24, front.geometry().top() - frontFrame.top());
    const QPoint topLeft = frontFrame.topLeft() + QPoint(step, step);
    const QSize decorations = frontFrame.size() - front.size();
    const QSize room =
        QSize(available.right() + 1 - topLeft.x(), available.bottom() + 1 - topLeft.y()) - decorations;
    const QSize least = window.minimumSize().expandedTo(window.size() / 2);
    if (room.width() < least.width() || room.height() < least.height()) {
        window.move(available.topLeft());
        return;
    }
    window.resize(window.size().boundedTo(room));
    window.move(topLeft);
}

} // namespace

VLMainWindowControllerManager& VLMainWindowControllerManager::sharedManager()
{
    // Never destroyed: a normal quit closes the windows first. When the display goes away, Qt ends
    // the process with exit(), and destroying windows then would talk to a connection that is gone.
    static auto& manager = *new VLMainWindowControllerManager;
    // The routes are known before the first window opens.
    static const bool routesLoaded = [] {
        VLViewReferenceManager::loadMainWindowViewReferences();
        VLViewReferenceManager::loadActivityWindowViewReferences();
        return true;
    }();
    Q_UNUSED(routesLoaded)
    return manager;
}

void VLMainWindowControllerManager::setRepositoryOpener(RepositoryOpener opener)
{
    installedRepositoryOpener() = std::move(opener);
}

QList<std::shared_ptr<VLMainWindowController>> VLMainWindowControllerManager::mainWindowControllers() const
{
    QList<std::shared_ptr<VLMainWindowController>> controllers;
    for (const auto& controller : windowControllers()) {
        if (auto main = std::dynamic_pointer_cast<VLMainWindowController>(controller))
            controllers << main;
    }
    return controllers;
}

std::shared_ptr<VLMainWindowController> VLMainWindowControllerManager::createWindowController()
{
    VL_ASSERT_MAIN_THREAD();
    const auto front = currentWindowController();
    auto controller = std::make_shared<VLMainWindowController>();
    if (front && front->window()->isVisible() && !front->window()->isMaximized())
        cascadeFrom(*front->window(), *controller->window());
    // Before the controller is added: its removal at close drops every connection to the manager,
    // and one made later would not be told of the close.
    connect(controller.get(), &KDWindowController::windowDidClose, this,
            &VLMainWindowControllerManager::windowStateDidChange);
    addWindowController(controller);
    connect(controller.get(), &VLMainWindowController::restorableStateDidChange, this,
            &VLMainWindowControllerManager::windowStateDidChange);
    Q_EMIT windowControllerWasCreated(controller.get());
    return controller;
}

std::shared_ptr<VLMainWindowController>
VLMainWindowControllerManager::createOrReuseWindowControllerForRepository(
    const std::shared_ptr<VLGitRepository>& repository, QWidget* window)
{
    std::shared_ptr<VLMainWindowController> controller;
    if (repository)
        controller = windowControllerForRepository(repository);
    // A window with a sheet up is busy with a command on the repository it shows: swapped under
    // the sheet, the command would act on a repository the window no longer shows. The
    // repositories manager's sheets act on no shown repository, so its window is taken.
    if (!controller && window) {
        const auto given = windowControllerForWindow(window);
        if (given && !(given->repository() && KDAttachedSheet(window->window())))
            controller = given;
    }
    if (!controller)
        controller = createWindowController();
    return controller;
}

void VLMainWindowControllerManager::openRepository(const std::shared_ptr<VLGitRepository>& repository,
                                                   QWidget* window)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(repository, "repository");
    if (!repository)
        return;
    if (const auto& opener = installedRepositoryOpener()) {
        opener(repository, window);
        return;
    }
    const auto controller = createOrReuseWindowControllerForRepository(repository, window);
    controller->showRepository(repository);
    controller->showWindow();
}

std::shared_ptr<VLMainWindowController> VLMainWindowControllerManager::windowControllerForRepository(
    const std::shared_ptr<VLGitRepository>& repository) const
{
    VL_PARAMETER_ASSERT(repository, "repository");
    return repository ? windowControllerForRepositoryUUID(repository->uuid()) : nullptr;
}

std::shared_ptr<VLMainWindowController>
VLMainWindowControllerManager::windowControllerForRepositoryUUID(const QString& repositoryUUID) const
{
    VL_PARAMETER_ASSERT(!repositoryUUID.isEmpty(), "repositoryUUID");
    for (const auto& controller : mainWindowControllers()) {
        const auto shown = controller->repository();
        if (!shown)
            continue;
        if (shown->uuid() == repositoryUUID)
            return controller;
        for (const auto& parent : shown->allParentRepositories()) {
            if (parent && parent->uuid() == repositoryUUID)
                return controller;
        }
    }
    return nullptr;
}

std::shared_ptr<VLMainWindowController>
VLMainWindowControllerManager::windowControllerForWindow(const QWidget* window) const
{
    VL_PARAMETER_ASSERT(window, "window");
    for (const auto& controller : mainWindowControllers()) {
        if (controller->window() == window)
            return controller;
    }
    return nullptr;
}

std::shared_ptr<VLMainWindowController> VLMainWindowControllerManager::currentWindowController() const
{
    const auto controllers = mainWindowControllers();
    if (QWidget* active = QApplication::activeWindow()) {
        if (auto controller = windowControllerForWindow(active->window()))
            return controller;
    }
    for (auto controller = controllers.crbegin(); controller != controllers.crend(); ++controller) {
        if ((*controller)->window()->isVisible())
            return *controller;
    }
    return nullptr;
}

void VLMainWindowControllerManager::closeAllWindows()
{
    for (const auto& controller : mainWindowControllers())
        controller->close();
}
