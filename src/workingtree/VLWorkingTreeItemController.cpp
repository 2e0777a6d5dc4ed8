/*
 * Turns a repository's working-tree entries into rows and keeps them current. A reload has the
 * loader build fresh rows, gives them any held status order, and hands them to the tree manager,
 * which calls back into this class for each step. Those callbacks cast the nodes to items and pass
 * the step to the delegate. The expanded, auto-expandable and excluded path sets decide which
 * folders a tree reload opens, so opening and closing a folder must keep them in step with the
 * rows.
 */
#include "VLWorkingTreeItemController.h"

#include "Assert.h"
#include "KDTreeManager.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLWorkingTreeItemControllerDelegate.h"
#include "VLWorkingTreeItemLoader.h"

#include <utility>

namespace {

// The cast is unchecked and holds because the rows given to the manager here come from the loader,
// which makes nothing but VLWorkingTreeItem. Null stays null, which is how the root level reaches
// the delegate as no parent.
VLWorkingTreeItem* asItem(KDTreeNode* node)
{
    return static_cast<VLWorkingTreeItem*>(node);
}

} // namespace

VLWorkingTreeItemController::VLWorkingTreeItemController(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
    , m_treeManager(std::make_unique<KDTreeManager>())
{
    // Checks the member, as the parameter was moved from. The loader is made below, not in the
    // initializer list, so that the check comes first.
    VL_PARAMETER_ASSERT(m_repository, "repository");
    m_itemLoader = std::make_unique<VLWorkingTreeItemLoader>(m_repository);
    m_treeManager->setDelegate(this);
}

// Defined here because deleting the tree manager and the loader needs their complete types, which
// the header only declares.
VLWorkingTreeItemController::~VLWorkingTreeItemController() = default;

const QList<KDSortDescriptor>& VLWorkingTreeItemController::sortDescriptors() const
{
    return m_treeManager->sortDescriptors();
}

void VLWorkingTreeItemController::setSortDescriptors(const QList<KDSortDescriptor>& sortDescriptors)
{
    VL_ASSERT_MAIN_THREAD();
    // Dropping the holds means the next reload builds its rows without them, and
    // releaseHeldPlaces() answers false until something is held again.
    m_heldFileStatusOrders.clear();
    if (m_delegate)
        m_delegate->workingTreeItemControllerWillReloadItems(*this);
    treeManager().setSortDescriptors(sortDescriptors);
    if (m_delegate)
        m_delegate->workingTreeItemControllerDidReloadItems(*this);
}

const std::optional<QString>& VLWorkingTreeItemController::filterString() const
{
    return m_itemLoader->filterString();
}

void VLWorkingTreeItemController::setFilterString(const std::optional<QString>& filterString)
{
    // reload() reads the text back from the loader to choose between list and tree, so it must be
    // set first. Setting the same text again still reloads.
    itemLoader().setFilterString(filterString);
    reload();
}

QSet<QByteArray> VLWorkingTreeItemController::effectiveAutoExpandablePaths() const
{
    // Exclusion goes by exact path: with a, a/c and b auto-expandable and a excluded, a/c and b
    // remain.
    QSet<QByteArray> paths(m_autoExpandablePaths.cbegin(), m_autoExpandablePaths.cend());
    return paths.subtract(m_excludedAutoExpandPaths);
}

const QList<KDTreeNode::Pointer>& VLWorkingTreeItemController::rootItems()
{
    return treeManager().rootNodes();
}

// Builds the whole set of rows anew and lets the tree manager work out the difference from those
// it has. Folders that were open come back with their children already attached, so the delegate
// need not expand them again.
void VLWorkingTreeItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    // An unset filter and an empty one count the same: mode 1 with either shows the tree, while
    // mode 1 with the text "src" shows the list.
    const bool showsTree = m_viewMode != 0 && filterString().value_or(QString()).isEmpty();
    QList<KDTreeNode::Pointer> rows;
    if (showsTree) {
        QSet<QByteArray> openPaths = m_expandedPaths;
        if (m_autoExpandsItems) {
            // Refreshed before effectiveAutoExpandablePaths() reads it. A list reload, or one with
            // auto-expansion off, leaves the earlier paths in place.
            m_autoExpandablePaths = m_repository->workingTree().allChangedDirectoryPaths();
            openPaths.unite(effectiveAutoExpandablePaths());
        }
        rows = itemLoader().loadTreeRootItemsWithSubdirectoryPaths(openPaths);
        // Folders opened automatically now count as expanded, so they stay open in later reloads
        // even once nothing in them is changed. With c expanded, a and b auto-expandable and b
        // excluded, the set becomes a and c.
        m_expandedPaths.unite(openPaths);
    } else {
        rows = itemLoader().loadListRootItems();
    }
    // Must come before the update below, so that the manager receives rows that already carry
    // their held order.
    holdPlacesOfItems(rows);
    // Also when no row is left: a list that everything was committed from must empty.
    if (m_delegate)
        m_delegate->workingTreeItemControllerWillChangeItems(*this);
    // A null parent stands for the root level.
    treeManager().updateParentNode(nullptr, rows);
    if (m_delegate)
        m_delegate->workingTreeItemControllerDidChangeItems(*this);
}

void VLWorkingTreeItemController::loadChildItemsOfItem(VLWorkingTreeItem& item)
{
    VL_ASSERT_MAIN_THREAD();
    m_expandedPaths.insert(item.workingTreeEntry().filePath());
    // Opening a folder by hand cancels an earlier closing, so auto-expansion may open it again.
    if (m_autoExpandsItems)
        m_excludedAutoExpandPaths.remove(item.workingTreeEntry().filePath());
    // Loads one level; folders inside it arrive without children.
    const QList<KDTreeNode::Pointer> children =
        itemLoader().loadChildItemsForPath(item.workingTreeEntry().filePath());
    holdPlacesOfItems(children);
    if (m_delegate)
        m_delegate->workingTreeItemControllerWillChangeItems(*this);
    treeManager().updateParentNode(&item, children);
    if (m_delegate)
        m_delegate->workingTreeItemControllerDidChangeItems(*this);
}

void VLWorkingTreeItemController::unloadChildItemsOfItem(VLWorkingTreeItem& item)
{
    VL_ASSERT_MAIN_THREAD();
    // Removes just this folder's path. With src closed and src/ui still in the set, a reload does
    // not reach src/ui, because the loader does not descend into src.
    m_expandedPaths.remove(item.workingTreeEntry().filePath());
    // Without this the next reload would reopen a changed folder the user has just closed. A
    // closing made while auto-expansion is off is not remembered here.
    if (m_autoExpandsItems)
        m_excludedAutoExpandPaths.insert(item.workingTreeEntry().filePath());
    if (m_delegate)
        m_delegate->workingTreeItemControllerWillChangeItems(*this);
    // An empty list takes all the children away; the folder's own row stays.
    treeManager().updateParentNode(&item, {});
    if (m_delegate)
        m_delegate->workingTreeItemControllerDidChangeItems(*this);
}

// Walks from the row up through its folders until there is no parent. Orders are stored by
// identifier, not by pointer, because a reload makes new row objects. Holding src/a.cpp and then
// src/b.cpp adds b.cpp the second time and leaves the order recorded for src.
void VLWorkingTreeItemController::holdPlaceOfItem(const VLWorkingTreeItem& item)
{
    // A row held already keeps the order it was held at: a folder has its own by then.
    for (const KDTreeNode* node = &item; node; node = node->parentNode()) {
        if (!m_heldFileStatusOrders.contains(node->identifier()))
            m_heldFileStatusOrders.insert(node->identifier(),
                                          static_cast<const VLWorkingTreeItem*>(node)->fileStatusOrder());
    }
}

bool VLWorkingTreeItemController::releaseHeldPlaces()
{
    // Empties the map and tests its former content in one step. Nothing moves here: on true, the
    // caller has to reload for the rows to take their proper places.
    return !std::exchange(m_heldFileStatusOrders, {}).isEmpty();
}

void VLWorkingTreeItemController::holdPlacesOfItems(const QList<KDTreeNode::Pointer>& items) const
{
    if (m_heldFileStatusOrders.isEmpty())
        return;
    for (const KDTreeNode::Pointer& node : items) {
        const auto held = m_heldFileStatusOrders.constFind(node->identifier());
        if (held != m_heldFileStatusOrders.constEnd())
            static_cast<VLWorkingTreeItem&>(*node).holdFileStatusOrder(*held);
        // A tree reload delivers open folders with their children attached, so held rows can sit
        // at any depth.
        holdPlacesOfItems(node->childNodes());
    }
}

bool VLWorkingTreeItemController::hasLoadedChildItemsOfItem(const VLWorkingTreeItem& item) const
{
    // Answers from the path set, not from the row's children, so an open folder that has no
    // entries counts as loaded.
    return m_expandedPaths.contains(item.workingTreeEntry().filePath());
}

VLWorkingTreeItem* VLWorkingTreeItemController::itemForIdentifier(const QString& identifier)
{
    return asItem(treeManager().nodeForIdentifier(identifier));
}

VLWorkingTreeItem*
VLWorkingTreeItemController::itemForWorkingTreeEntry(const VLGitWorkingTreeEntry& workingTreeEntry)
{
    return itemForIdentifier(VLWorkingTreeItem::makeIdentifierForWorkingTreeEntry(workingTreeEntry));
}

VLWorkingTreeItem* VLWorkingTreeItemController::itemForFilePath(const QByteArray& filePath)
{
    // Files and folders have separate identifiers for the same path, hence two lookups.
    VLWorkingTreeItem* item = fileItemForFilePath(filePath);
    return item ? item : directoryItemForFilePath(filePath);
}

VLWorkingTreeItem* VLWorkingTreeItemController::fileItemForFilePath(const QByteArray& filePath)
{
    return itemForIdentifier(VLWorkingTreeItem::makeFileIdentifierWithPath(filePath));
}

VLWorkingTreeItem* VLWorkingTreeItemController::directoryItemForFilePath(const QByteArray& filePath)
{
    return itemForIdentifier(VLWorkingTreeItem::makeDirectoryIdentifierWithPath(filePath));
}

QList<VLWorkingTreeItem*> VLWorkingTreeItemController::autoExpandableItems()
{
    QList<VLWorkingTreeItem*> items;
    // Walks the list instead of the set from effectiveAutoExpandablePaths(), so the items keep the
    // list's order. Paths without a loaded row are passed over.
    for (const QByteArray& path : m_autoExpandablePaths) {
        if (m_excludedAutoExpandPaths.contains(path))
            continue;
        if (VLWorkingTreeItem* item = directoryItemForFilePath(path))
            items.append(item);
    }
    return items;
}

bool VLWorkingTreeItemController::treeManagerUpdateItem(KDTreeManager&, KDTreeNode& item,
                                                        const KDTreeNode& withItem)
{
    auto& existing = static_cast<VLWorkingTreeItem&>(item);
    const auto& newItem = static_cast<const VLWorkingTreeItem&>(withItem);
    // Compared before the update, which would otherwise wipe out the difference. The existing row
    // object is kept and updated whatever the answer, so pointers to it stay valid.
    const bool changed = existing.displayMode() != newItem.displayMode() ||
                         existing.title() != newItem.title() || !existing.isEqualToWorkingTreeItem(newItem);
    existing.updateWithWorkingTreeItem(newItem);
    return changed;
}

// The forwarding callbacks below all start here, so the thread check runs even when no delegate is
// set.
bool VLWorkingTreeItemController::delegateIsReachable() const
{
    VL_ASSERT_MAIN_THREAD();
    return m_delegate != nullptr;
}

// This and the callbacks below hand on the manager's steps with indexes unchanged. An item model
// needs both halves of a will/did pair, and the delegate is read afresh for each, so it should not
// be replaced while an update is running.
void VLWorkingTreeItemController::treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager&,
                                                                         const QList<int>& indexes,
                                                                         KDTreeNode* parent)
{
    if (delegateIsReachable())
        m_delegate->workingTreeItemControllerWillDeleteItemsAtIndexPaths(*this, indexes, asItem(parent));
}

void VLWorkingTreeItemController::treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager&,
                                                                        const QList<int>& indexes,
                                                                        KDTreeNode* parent)
{
    if (delegateIsReachable())
        m_delegate->workingTreeItemControllerDidDeleteItemsAtIndexPaths(*this, indexes, asItem(parent));
}

void VLWorkingTreeItemController::treeManagerWillInsertItemsAtIndexPaths(KDTreeManager&,
                                                                         const QList<int>& indexes,
                                                                         KDTreeNode* parent)
{
    if (delegateIsReachable())
        m_delegate->workingTreeItemControllerWillInsertItemsAtIndexPaths(*this, indexes, asItem(parent));
}

void VLWorkingTreeItemController::treeManagerDidInsertItemsAtIndexPaths(KDTreeManager&,
                                                                        const QList<int>& indexes,
                                                                        KDTreeNode* parent)
{
    if (delegateIsReachable())
        m_delegate->workingTreeItemControllerDidInsertItemsAtIndexPaths(*this, indexes, asItem(parent));
}

void VLWorkingTreeItemController::treeManagerWillMoveItemAtIndex(KDTreeManager&, int fromIndex,
                                                                 KDTreeNode* fromParent, int toIndex,
                                                                 KDTreeNode* toParent)
{
    if (delegateIsReachable())
        m_delegate->workingTreeItemControllerWillMoveItemAtIndex(*this, fromIndex, asItem(fromParent),
                                                                 toIndex, asItem(toParent));
}

void VLWorkingTreeItemController::treeManagerDidMoveItemAtIndex(KDTreeManager&, int fromIndex,
                                                                KDTreeNode* fromParent, int toIndex,
                                                                KDTreeNode* toParent)
{
    if (delegateIsReachable())
        m_delegate->workingTreeItemControllerDidMoveItemAtIndex(*this, fromIndex, asItem(fromParent), toIndex,
                                                                asItem(toParent));
}

// No indexes are given: the delegate has to read the new order from the parent's rows.
void VLWorkingTreeItemController::treeManagerWillReorderItems(KDTreeManager&, KDTreeNode* parent)
{
    if (delegateIsReachable())
        m_delegate->workingTreeItemControllerWillReorderItems(*this, asItem(parent));
}

void VLWorkingTreeItemController::treeManagerDidReorderItems(KDTreeManager&, KDTreeNode* parent)
{
    if (delegateIsReachable())
        m_delegate->workingTreeItemControllerDidReorderItems(*this, asItem(parent));
}

void VLWorkingTreeItemController::treeManagerDidUpdateItems(KDTreeManager&, const QList<KDTreeNode*>& items)
{
    if (!delegateIsReachable())
        return;
    // A list of node pointers does not convert to a list of item pointers, so the nodes are cast
    // one by one.
    QList<VLWorkingTreeItem*> updatedItems;
    updatedItems.reserve(items.size());
    for (KDTreeNode* node : items)
        updatedItems.append(asItem(node));
    m_delegate->workingTreeItemControllerDidUpdateItems(*this, updatedItems);
}
