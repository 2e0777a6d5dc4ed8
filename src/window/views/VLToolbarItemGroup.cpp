/*
 * Stores the given items in their order; it neither creates nor reparents them.
 */
#include "VLToolbarItemGroup.h"

VLToolbarItemGroup::VLToolbarItemGroup(const QList<VLToolbarItem*>& items, const QString& itemIdentifier,
                                       QObject* parent)
    : QObject(parent)
    , m_itemIdentifier(itemIdentifier)
    , m_subitems(items)
{
}
