/*
 * Looks up a validation by the item's object name and runs it to decide whether the item is
 * enabled. The registry is filled by the subclass on first access, whichever method comes first.
 */
#include "VLActionSenderValidator.h"

#include "Assert.h"

#include <QAction>

void VLActionSenderValidator::registerAction(const QString& action, ValidationAction validationAction)
{
    VL_PARAMETER_ASSERT(!action.isEmpty(), "action");
    VL_PARAMETER_ASSERT(validationAction, "validationAction");
    // Fills the subclass's entries first; otherwise a later first use would overwrite this
    // registration.
    registeredActions();
    m_registeredActions.insert(action, std::move(validationAction));
}

void VLActionSenderValidator::unregisterAction(const QString& action)
{
    VL_PARAMETER_ASSERT(!action.isEmpty(), "action");
    // Without the fill, a later first use would bring the removed entry back.
    registeredActions();
    m_registeredActions.remove(action);
}

bool VLActionSenderValidator::canValidateUserInterfaceItem(QAction* userInterfaceItem)
{
    VL_PARAMETER_ASSERT(userInterfaceItem, "userInterfaceItem");
    return userInterfaceItem && registeredActions().contains(userInterfaceItem->objectName());
}

bool VLActionSenderValidator::validateUserInterfaceItem(QAction* userInterfaceItem)
{
    if (!userInterfaceItem)
        return false;
    const auto validation = registeredActions().constFind(userInterfaceItem->objectName());
    return validation != registeredActions().cend() && (*validation)(userInterfaceItem);
}

const QHash<QString, VLActionSenderValidator::ValidationAction>& VLActionSenderValidator::registeredActions()
{
    if (!m_actionsRegistered) {
        // Set before the call, since registerActions re-enters here through registerAction and
        // would otherwise recurse without end.
        m_actionsRegistered = true;
        registerActions();
    }
    return m_registeredActions;
}
