/*
 * Keeps the links of the row tree consistent in both directions.
 */
#include "VLHistoryCommitDetailItem.h"

VLHistoryCommitDetailItem::VLHistoryCommitDetailItem(VLHistoryCommitDetailItemType type,
                                                     QVariant representedObject)
    : m_type(type)
    , m_representedObject(std::move(representedObject))
{
}

void VLHistoryCommitDetailItem::setChildItems(
    const QList<std::shared_ptr<VLHistoryCommitDetailItem>>& childItems)
{
    m_childItems = childItems;
    // This row must already be owned by a shared_ptr, or the children get an empty parent.
    for (const auto& child : m_childItems)
        child->m_parent = weak_from_this();
}
