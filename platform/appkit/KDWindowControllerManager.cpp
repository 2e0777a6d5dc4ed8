/*
 * Holds a strong reference to each added controller until its windowDidClose arrives, a turn after
 * the close event. That signal leads to removeWindowController, which takes the controller off the
 * list and leaves the release to yet another turn. removeAllWindowControllers releases in place
 * instead.
 */
#include "KDWindowControllerManager.h"

#include "Assert.h"
#include "KDWindowController.h"
#include "MainQueue.h"

void KDWindowControllerManager::addWindowController(
    const std::shared_ptr<KDWindowController>& windowController)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(windowController, "windowController");
    // A controller added twice stays listed once and gets a single connection.
    if (!windowController || m_windowControllers.contains(windowController))
        return;
    m_windowControllers.append(windowController);
    // The lambda holds a raw pointer: a shared_ptr stored in the controller's own connection would
    // keep the controller alive for good.
    connect(windowController.get(), &KDWindowController::windowDidClose, this,
            [this, controller = windowController.get()] { removeWindowController(controller); });
}

void KDWindowControllerManager::removeWindowController(const KDWindowController* windowController)
{
    VL_ASSERT_MAIN_THREAD();
    for (qsizetype i = 0; i < m_windowControllers.size(); ++i) {
        if (m_windowControllers.at(i).get() != windowController)
            continue;
        // Released on the next turn: the controller may still be running its close.
        auto controller = m_windowControllers.takeAt(i);
        disconnect(controller.get(), nullptr, this, nullptr);
        MainQueue::async([controller] {});
        return;
    }
}

void KDWindowControllerManager::removeAllWindowControllers()
{
    VL_ASSERT_MAIN_THREAD();
    // The member list is emptied before the loop and the old list lives until the loop ends, so a
    // controller destroyed there finds the manager already empty.
    for (const auto& controller : std::exchange(m_windowControllers, {}))
        disconnect(controller.get(), nullptr, this, nullptr);
}
