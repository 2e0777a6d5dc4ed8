/*
 * Holds the one table that finds a controller by its identifier, on the main thread. Its entries
 * are weak, so it keeps no controller alive.
 */
#include "VLNavigationControllerManager.h"

#include "Assert.h"

VLNavigationControllerManager& VLNavigationControllerManager::sharedManager()
{
    static VLNavigationControllerManager manager;
    return manager;
}

void VLNavigationControllerManager::setNavigationController(
    const std::shared_ptr<VLNavigationController>& navigationController, const QString& identifier)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(navigationController, "navigationController");
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    // Entries of closed windows go here, so the table never grows past the open windows by much.
    m_navigationControllersByIdentifier.removeIf([](const auto& entry) { return entry.value().expired(); });
    // An identifier already in the table has its entry replaced.
    m_navigationControllersByIdentifier.insert(identifier, navigationController);
}

std::shared_ptr<VLNavigationController>
VLNavigationControllerManager::navigationControllerForIdentifier(const QString& identifier) const
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    // An unknown identifier yields an empty weak pointer, whose lock() is null, so callers see the
    // same result as for a controller that is gone.
    return m_navigationControllersByIdentifier.value(identifier).lock();
}
