#include "VLRepositorySidebarItem.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "PersistentStoreCoordinator.h"
#include "VLGitBranch.h"
#include "VLGitRefSummary.h"
#include "VLGitRemoteBranch.h"
#include "VLGitTag.h"

#include <limits>

namespace {

quint32 clampedCount(quint64 count)
{
    return quint32(std::min<quint64>(count, std::numeric_limits<quint32>::max()));
}

} // namespace

VLRepositorySidebarItem::VLRepositorySidebarItem(VLRepositorySidebarItemType itemType, QString identifier,
                                                 QString title,
                                                 std::shared_ptr<ManagedObject> representedObject)
    : KDTreeNode(std::move(identifier), std::move(title))
    , m_itemType(itemType)
    , m_representedObject(std::move(representedObject))
{
    VL_PARAMETER_ASSERT(qint64(itemType) > 0, "itemType > 0");
}

VLRepositorySidebarItem::VLRepositorySidebarItem(VLRepositorySidebarItemType itemType, QString identifier,
                                                 QString title, const VLGitRefSummary& ref)
    : VLRepositorySidebarItem(itemType, std::move(identifier), std::move(title))
{
    VL_PARAMETER_ASSERT(isRefItemType(), "a ref's item type");
    takeRefValues(ref);
}

QString VLRepositorySidebarItem::refEntityName() const
{
    switch (m_itemType) {
    case VLRepositorySidebarItemType::Branch:
        return VLGitBranch::entityName();
    case VLRepositorySidebarItemType::Tag:
        return VLGitTag::entityName();
    case VLRepositorySidebarItemType::RemoteBranch:
        return VLGitRemoteBranch::entityName();
    default:
        return {};
    }
}

std::shared_ptr<ManagedObject> VLRepositorySidebarItem::representedObject() const
{
    if (!isRefItemType() || m_refKey <= 0)
        return m_representedObject;
    const std::shared_ptr<ManagedObjectContext> context = ManagedObjectContext::mainContext();
    if (!context)
        return nullptr;
    const ObjectID objectID(context->persistentStoreCoordinator()->storeIdentifier(), refEntityName(), m_refKey);
    const std::shared_ptr<ManagedObject> record = context->existingObjectWithID(objectID, nullptr);
    return record && !record->isDeleted() ? record : nullptr;
}

std::shared_ptr<VLGitRef> VLRepositorySidebarItem::ref() const
{
    return isRefItemType() ? std::dynamic_pointer_cast<VLGitRef>(representedObject()) : nullptr;
}

void VLRepositorySidebarItem::takeRepresentedValues(const VLRepositorySidebarItem& fresh)
{
    m_representedObject = fresh.m_representedObject;
    m_refKey = fresh.m_refKey;
    m_ahead = fresh.m_ahead;
    m_behind = fresh.m_behind;
    m_isHead = fresh.m_isHead;
}

void VLRepositorySidebarItem::takeRefValues(const VLGitRefSummary& ref)
{
    m_refKey = ref.objectID.primaryKey();
    m_ahead = clampedCount(ref.ahead);
    m_behind = clampedCount(ref.behind);
    m_isHead = ref.isHead;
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
