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
    m_actions.append(action);
    m_identifierToActionMap.insert(action->identifier(), action);
    // The shared manager lives for the whole run, so the handler may refer to it directly.
    action->performActionWithCompletionHandler(
        [this, action, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            if (completionHandler)
                MainQueue::async([completionHandler, error] { completionHandler(error); });
            MainQueue::async([this, action] { actionDidFinish(action); });
        });
}

std::shared_ptr<VLAction> VLActionManager::actionForIdentifier(const QString& identifier) const
{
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
