/*
 * Pairs main windows with search controllers. The first call for the shared manager builds it, and
 * its constructor attaches a controller to the windows already open, then listens for new ones. No
 * table of pairs is kept: a search controller is a child object of its window controller, and
 * lookups go through those children.
 */
#include "VLSearchControllerManager.h"

#include "Assert.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLSearchActionSenderValidator.h"
#include "VLSearchController.h"

VLSearchControllerManager& VLSearchControllerManager::sharedManager()
{
    static VLSearchControllerManager manager;
    return manager;
}

VLSearchControllerManager::VLSearchControllerManager()
{
    auto& windows = VLMainWindowControllerManager::sharedManager();
    for (const auto& controller : windows.mainWindowControllers())
        attachSearchController(*controller);
    // Subscribed after the loop above, so open windows and later ones take the same path.
    connect(&windows, &VLMainWindowControllerManager::windowControllerWasCreated, this,
            [](VLMainWindowController* controller) { attachSearchController(*controller); });
}

void VLSearchControllerManager::attachSearchController(VLMainWindowController& controller)
{
    // A window that comes by again keeps its first controller, with one validator.
    if (searchControllerForWindowController(controller))
        return;
    // A child of the window controller: it goes with its window.
    auto* searchController = new VLSearchController(&controller);
    searchController->setSearchField(controller.searchField());
    auto validator = std::make_shared<VLSearchActionSenderValidator>();
    validator->setSearchController(searchController);
    controller.addActionValidator(std::move(validator));
}

VLSearchController* VLSearchControllerManager::searchControllerForWindowController(const VLMainWindowController& controller)
{
    return controller.findChild<VLSearchController*>(QString(), Qt::FindDirectChildrenOnly);
}

VLSearchController* VLSearchControllerManager::searchControllerForWindow(QWidget* window) const
{
    VL_PARAMETER_ASSERT(window, "window");
    // Where execution goes on past the assertion, a null window gives null.
    if (!window)
        return nullptr;
    const auto controller = VLMainWindowControllerManager::sharedManager().windowControllerForWindow(window);
    return controller ? searchControllerForWindowController(*controller) : nullptr;
}
