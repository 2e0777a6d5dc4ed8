/*
 * Implements a sidebar row that stores a record's primary key and a few packed display values
 * instead of the record. Constructors fill these values from a record or from a ref summary, and
 * the take methods refresh them while the row stays in the tree. When the record itself is wanted,
 * the row's type gives the entity name, and this with the key finds the record in the main
 * context.
 */
#include "VLRepositorySidebarItem.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "PersistentStoreCoordinator.h"
#include "VLGitBranch.h"
#include "VLGitRefSummary.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"

#include <algorithm>

namespace {

// Counts beyond what a badge can hold show as the most it holds.
quint64 clampedCount(quint64 count)
{
    // The limit is 16,777,215, the largest value of a 24-bit field. A count of 20,000,000 is
    // stored as that limit; unclamped, the field would keep only the low bits and show 3,222,784.
    return std::min<quint64>(count, (quint64(1) << 24) - 1);
}

} // namespace

VLRepositorySidebarItem::VLRepositorySidebarItem(VLRepositorySidebarItemType itemType, QString identifier,
                                                 QString title,
                                                 const std::shared_ptr<ManagedObject>& representedObject)
    : KDTreeNode(std::move(identifier), std::move(title))
    , m_recordKey(representedObject ? representedObject->objectID().primaryKey() : 0)
    , m_ahead(0)
    , m_behind(0)
    , m_itemType(quint64(itemType))
    , m_isHead(false)
    , m_isUpstreamGone(false)
{
    // Checks the argument, not the stored field: the field has 8 bits, so a type of 256 would
    // already have become 0 there.
    VL_PARAMETER_ASSERT(qint64(itemType) > 0 && qint64(itemType) <= 0xff, "itemType in 1…255");
    VL_PARAMETER_ASSERT(!representedObject || representedObject->entityName() == recordEntityName(),
                        "a record of the row's kind");
}

// Delegates without a record, which leaves the key 0, and then takes key and values from the
// summary, so no record has to be loaded to make the row.
VLRepositorySidebarItem::VLRepositorySidebarItem(VLRepositorySidebarItemType itemType, QString identifier,
                                                 QString title, const VLGitRefSummary& ref)
    : VLRepositorySidebarItem(itemType, std::move(identifier), std::move(title))
{
    VL_PARAMETER_ASSERT(isRefItemType(), "a ref's item type");
    takeRefValues(ref);
}

// Row types without a record, such as groups and folders, give an empty name. The constructor's
// check therefore rejects a record passed for one of them.
QString VLRepositorySidebarItem::recordEntityName() const
{
    switch (itemType()) {
    case VLRepositorySidebarItemType::Branch:
        return VLGitBranch::entityName();
    case VLRepositorySidebarItemType::Tag:
        return VLGitTag::entityName();
    case VLRepositorySidebarItemType::RemoteBranch:
        return VLGitRemoteBranch::entityName();
    case VLRepositorySidebarItemType::Remote:
        return VLGitRemote::entityName();
    case VLRepositorySidebarItemType::Submodule:
        return VLGitSubmodule::entityName();
    default:
        return {};
    }
}

std::shared_ptr<ManagedObject> VLRepositorySidebarItem::representedObject() const
{
    const std::shared_ptr<ManagedObjectContext> context = ManagedObjectContext::mainContext();
    // Key 0 marks a row without a record. Without a main context there is nothing to read from,
    // and the result is null as well.
    if (!context || m_recordKey <= 0)
        return nullptr;
    const ObjectID objectID(context->persistentStoreCoordinator()->storeIdentifier(), recordEntityName(),
                            m_recordKey);
    const std::shared_ptr<ManagedObject> record = context->existingObjectWithID(objectID, nullptr);
    // A record that is found but already marked as deleted counts as gone.
    return record && !record->isDeleted() ? record : nullptr;
}

std::shared_ptr<VLGitRef> VLRepositorySidebarItem::ref() const
{
    return isRefItemType() ? std::dynamic_pointer_cast<VLGitRef>(representedObject()) : nullptr;
}

void VLRepositorySidebarItem::takeRepresentedValues(const VLRepositorySidebarItem& fresh)
{
    // Identifier, title, type and children stay as they are; only the key and the displayed values
    // change.
    m_recordKey = fresh.m_recordKey;
    m_ahead = fresh.m_ahead;
    m_behind = fresh.m_behind;
    m_isHead = fresh.m_isHead;
    m_isUpstreamGone = fresh.m_isUpstreamGone;
}

void VLRepositorySidebarItem::takeRefValues(const VLGitRefSummary& ref)
{
    m_recordKey = ref.objectID.primaryKey();
    m_ahead = clampedCount(ref.ahead);
    m_behind = clampedCount(ref.behind);
    m_isHead = ref.isHead;
    m_isUpstreamGone = ref.isUpstreamGone;
}

bool VLRepositorySidebarItem::isGroupItem() const
{
    // Relies on the group types being numbered 1 to 5 without a gap; a group type with another
    // number would not be recognized here.
    return m_itemType >= 1 && m_itemType <= 5;
}

bool VLRepositorySidebarItem::isExpandableItem() const
{
    return isGroupItem() || itemType() == VLRepositorySidebarItemType::RefFolder ||
           itemType() == VLRepositorySidebarItemType::Remote;
}

bool VLRepositorySidebarItem::isRefItemType() const
{
    return itemType() == VLRepositorySidebarItemType::Branch || itemType() == VLRepositorySidebarItemType::Tag ||
           itemType() == VLRepositorySidebarItemType::RemoteBranch;
}

QString VLRepositorySidebarItem::description() const
{
    QStringList children;
    for (const KDTreeNode::Pointer& child : childNodes())
        children.append(child->identifier());
    // The three texts are passed in one call so that they are inserted in one pass: a title
    // containing "%2" is not itself filled in.
    return QStringLiteral("<VLRepositorySidebarItem title: %1 identifier: %2 childNodes: (%3)>")
        .arg(title(), identifier(), children.join(QStringLiteral(", ")));
}
