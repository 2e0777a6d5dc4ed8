#include "VLRepositorySidebarItem.h"

#include "Assert.h"
#include "VLGitRef.h"

VLRepositorySidebarItem::VLRepositorySidebarItem(VLRepositorySidebarItemType itemType, QString identifier,
                                                 QString title,
                                                 std::shared_ptr<ManagedObject> representedObject)
    : KDTreeNode(std::move(identifier), std::move(title))
    , m_itemType(itemType)
    , m_representedObject(std::move(representedObject))
{
    VL_PARAMETER_ASSERT(qint64(itemType) > 0, "itemType > 0");
}

std::shared_ptr<VLGitRef> VLRepositorySidebarItem::ref() const
{
    return isRefItemType() ? std::dynamic_pointer_cast<VLGitRef>(m_representedObject) : nullptr;
}

bool VLRepositorySidebarItem::isGroupItem() const
{
    return qint64(m_itemType) >= 1 && qint64(m_itemType) <= 5;
}

bool VLRepositorySidebarItem::isExpandableItem() const
{
    return isGroupItem() || m_itemType == VLRepositorySidebarItemType::RefFolder ||
           m_itemType == VLRepositorySidebarItemType::Remote;
}

bool VLRepositorySidebarItem::isRefItemType() const
{
    return m_itemType == VLRepositorySidebarItemType::Branch ||
           m_itemType == VLRepositorySidebarItemType::Tag ||
           m_itemType == VLRepositorySidebarItemType::RemoteBranch;
}

QString VLRepositorySidebarItem::description() const
{
    QStringList children;
    for (const KDTreeNode::Pointer& child : childNodes())
        children.append(child->identifier());
    return QStringLiteral("<VLRepositorySidebarItem title: %1 identifier: %2 childNodes: (%3)>")
        .arg(title(), identifier(), children.join(QStringLiteral(", ")));
}
