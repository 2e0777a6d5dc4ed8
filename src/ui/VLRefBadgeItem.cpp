#include "VLRefBadgeItem.h"

VLRefBadgeItem::VLRefBadgeItem(const QString& name, VLGitRefType refType)
    : VLBadgeItem(name)
    , m_refType(refType)
{
}

std::shared_ptr<VLRefBadgeItem> VLRefBadgeItem::refBadgeItemForRef(const VLGitRef& ref)
{
    return std::make_shared<VLRefBadgeItem>(ref.revision(), ref.type());
}
