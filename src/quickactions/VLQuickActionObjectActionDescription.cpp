/*
 * Stores an action's name and title; each factory call allocates a new description, so equal
 * arguments still give two distinct identities.
 */
#include "VLQuickActionObjectActionDescription.h"

VLQuickActionObjectActionDescription::VLQuickActionObjectActionDescription(QString name, QString title)
    : m_name(std::move(name))
    , m_title(std::move(title))
{
}

std::shared_ptr<VLQuickActionObjectActionDescription>
VLQuickActionObjectActionDescription::descriptionWithName(const QString& name, const QString& title)
{
    return std::make_shared<VLQuickActionObjectActionDescription>(name, title);
}
