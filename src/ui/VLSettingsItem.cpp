#include "VLSettingsItem.h"

double VLSettingsItem::viewHeight() const
{
    return 28;
}

void VLSettingsItem::addActionWithTitle(const QString& title, const QString& selector, KDResponder* target)
{
    m_actions.append({title, selector, target});
}
