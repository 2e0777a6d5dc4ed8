/*
 * Appends buttons in call order; repeated titles stay separate entries.
 */
#include "VLSettingsItem.h"

void VLSettingsItem::addActionWithTitle(const QString& title, const QString& selector, KDResponder* target)
{
    m_actions.append({title, selector, target});
}
