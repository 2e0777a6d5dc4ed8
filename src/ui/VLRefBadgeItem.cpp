/*
 * Makes badges either from a single ref, named by its revision, or from the ref decorators of a
 * commit, named by their titles. A null commit gives an empty list.
 */
#include "VLRefBadgeItem.h"

#include "VLGitCommit.h"

VLRefBadgeItem::VLRefBadgeItem(const QString& name, VLGitRefType refType)
    : VLBadgeItem(name)
    , m_refType(refType)
{
}

std::shared_ptr<VLRefBadgeItem> VLRefBadgeItem::refBadgeItemForRef(const VLGitRef& ref)
{
    return std::make_shared<VLRefBadgeItem>(ref.revision(), ref.type());
}

QList<std::shared_ptr<VLRefBadgeItem>> VLRefBadgeItem::refBadgeItemsForCommit(const VLGitCommit& commit)
{
    QList<std::shared_ptr<VLRefBadgeItem>> items;
    if (commit.isNull())
        return items;
    for (const VLGitCommitRefDecorator& ref : commit.refs()) {
        // The cast carries the number over unchanged, so the kinds other than Other must have the
        // same values in both enums.
        const auto type = ref.refType() == VLGitCommitRefDecorator::RefType::Other
            ? VLGitRefType::Branch
            : VLGitRefType(int(ref.refType()));
        items.append(std::make_shared<VLRefBadgeItem>(ref.title(), type));
    }
    return items;
}
