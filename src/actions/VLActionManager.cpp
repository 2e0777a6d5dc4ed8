/*
 * Starts actions and owns them while they run. The list holds the strong references and the map
 * only weak ones for lookup by identifier. When an action ends, the caller's handler and then the
 * removal are queued on the main queue.
 */
#include "VLActionManager.h"

#include "Assert.h"
#include "MainQueue.h"

VLActionManager& VLActionManager::sharedManager()
{
    static VLActionManager manager;
    return manager;
}

void VLActionManager::performAction(const std::shared_ptr<VLAction>& action,
                                    VLAction::CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(action, "action");
    if (!action)
        return;
    // Registered before the start, so that main can already be looked up by identifier.
    m_actions.append(action);
    m_identifierToActionMap.insert(action->identifier(), action);
    // The action holds this handler until it ends, and so itself: a manager of a controller's own
    // may be gone by then.
    action->performActionWithCompletionHandler(
        [this, alive = std::weak_ptr<int>(m_lifetime), action,
         completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            if (completionHandler)
                MainQueue::async([completionHandler, error] { completionHandler(error); });
            // The manager may be destroyed before this block runs. m_lifetime goes with it, so the
            // weak pointer is tested before this is used.
            MainQueue::async([this, alive, action] {
                if (!alive.expired())
                    actionDidFinish(action);
            });
        });
}

std::shared_ptr<VLAction> VLActionManager::actionForIdentifier(const QString& identifier) const
{
    // An unknown identifier yields an empty weak pointer, whose lock gives null.
    return m_identifierToActionMap.value(identifier).lock();
}

void VLActionManager::actionDidFinish(const std::shared_ptr<VLAction>& action)
{
    VL_ASSERT_MAIN_THREAD();
    m_identifierToActionMap.remove(action->identifier());
    m_actions.removeOne(action);
}

void VLActionManager::removeAllActions()
{
    VL_ASSERT_MAIN_THREAD();
    m_identifierToActionMap.clear();
    m_actions.clear();
}
