/*
 * Holds a default and an alternate command with their tool tips, and copies the pair of the
 * current mode into the action's objectName and toolTip.
 */
#include "VLToolbarItem.h"

VLToolbarItem::VLToolbarItem(const QString& itemIdentifier, QObject* parent)
    : QAction(parent)
    , m_itemIdentifier(itemIdentifier)
{
}

void VLToolbarItem::setDefaultAction(const QString& action)
{
    m_defaultAction = action;
    setObjectName(action);
}

void VLToolbarItem::setAlternateAction(const QString& action, const QString& toolTip,
                                       const QString& iconOnlyToolTip)
{
    m_alternateAction = action;
    m_alternateToolTip = toolTip;
    m_alternateIconOnlyToolTip = iconOnlyToolTip;
}

// Tool tips stored by the setters appear only after this call, since the setters do not touch the
// action's own.
void VLToolbarItem::showAlternateAction(bool alternate, bool iconOnlyToolTips)
{
    const bool useAlternate = alternate && hasAlternateAction();
    setObjectName(useAlternate ? m_alternateAction : m_defaultAction);
    if (useAlternate)
        setToolTip(iconOnlyToolTips ? m_alternateIconOnlyToolTip : m_alternateToolTip);
    else
        setToolTip(iconOnlyToolTips ? m_defaultIconOnlyToolTip : m_defaultToolTip);
}
