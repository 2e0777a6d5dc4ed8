/*
 * Keeps one long-lived set of items in step with freshly read bookmark trees and reports the
 * differences by index. The first reload copies the loaded tree, fills the cache and reports a
 * full reload. Later reloads and filter changes go through showLoadedItems, which builds the
 * wanted tree and hands it to updateParentItem. That method walks the folders, matches items
 * through m_itemsCache and lets compareIdentifiers work out what to delete and insert.
 */
#include "VLBookmarksSidebarItemController.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLBookmark.h"
#include "VLBookmarksSidebarItem.h"
#include "VLBookmarksSidebarItemControllerDelegate.h"

#include <QStringList>
#include <algorithm>

VLBookmarksSidebarItemController::VLBookmarksSidebarItemController(ManagedObjectContext& managedObjectContext)
    : m_managedObjectContext(managedObjectContext)
{
}

VLBookmarksSidebarItemController::~VLBookmarksSidebarItemController() = default;

namespace {

// The items of the shown tree are never those of the loaded one, whose children stay as loaded.
std::shared_ptr<VLBookmarksSidebarItem> copyOfTree(const std::shared_ptr<VLBookmarksSidebarItem>& item)
{
    // The copy starts with the same child pointers as the original, and setChildItems below
    // replaces them with copies.
    auto copy = std::make_shared<VLBookmarksSidebarItem>(*item);
    QList<std::shared_ptr<VLBookmarksSidebarItem>> children;
    children.reserve(item->childItems().size());
    for (const auto& child : item->childItems())
        children.append(copyOfTree(child));
    copy->setChildItems(std::move(children));
    return copy;
}

// Depth first in tree order.
void collectMatchingItems(const QList<std::shared_ptr<VLBookmarksSidebarItem>>& items, const QString& filter,
                          QList<std::shared_ptr<VLBookmarksSidebarItem>>& matching)
{
    for (const auto& item : items) {
        // Folders are only searched, never matched, even when their own title fits the filter.
        if (item->isFolderItem())
            collectMatchingItems(item->childItems(), filter, matching);
        else if (item->isBookmarkType() && KDFuzzyMatches(filter, item->title()))
            matching.append(item);
    }
}

} // namespace

void VLBookmarksSidebarItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    m_loadedItems = VLBookmarksSidebarItem::loadItems(m_managedObjectContext);
    // The first load puts up the whole tree even when a filter is set, so that the cache gets
    // every item. The filter then narrows that tree through showLoadedItems.
    if (!m_hasLoadedItems) {
        m_items.clear();
        for (const auto& item : std::as_const(m_loadedItems))
            m_items.append(copyOfTree(item));
        m_hasLoadedItems = true;
        cacheItems(m_items);
        if (m_delegate)
            m_delegate->bookmarksSidebarItemControllerDidReloadItems(*this);
        if (m_filter.isEmpty())
            return;
    }
    showLoadedItems(true);
}

void VLBookmarksSidebarItemController::setFilter(const QString& filter)
{
    VL_ASSERT_MAIN_THREAD();
    if (filter == m_filter)
        return;
    // Before the first reload the filter is only stored, and reload applies it once there are
    // items.
    m_filter = filter;
    // The bookmarks are those of the last reload, whose rows are up to date.
    if (m_hasLoadedItems)
        showLoadedItems(false);
}

void VLBookmarksSidebarItemController::showLoadedItems(bool reportsUpdates)
{
    QList<std::shared_ptr<VLBookmarksSidebarItem>> fresh = m_loadedItems;
    if (!m_filter.isEmpty() && !fresh.isEmpty()) {
        QList<std::shared_ptr<VLBookmarksSidebarItem>> matching;
        collectMatchingItems(fresh.first()->childItems(), m_filter, matching);
        // The root is copied because setting children on the loaded one would lose the full tree
        // that the next filter needs. The copy has the same identifier, so updateParentItem still
        // finds the cached root.
        auto root = std::make_shared<VLBookmarksSidebarItem>(*fresh.first());
        root->setChildItems(std::move(matching));
        fresh = {root};
    }
    if (m_delegate)
        m_delegate->bookmarksSidebarItemControllerWillChangeItems(*this);
    updateParentItem(nullptr, fresh, reportsUpdates);
    if (m_delegate)
        m_delegate->bookmarksSidebarItemControllerDidChangeItems(*this);
}

void VLBookmarksSidebarItemController::cacheItems(const QList<std::shared_ptr<VLBookmarksSidebarItem>>& items)
{
    // An identifier already cached keeps its first item and nothing is removed, so a bookmark
    // hidden by a filter comes back as the same object.
    for (const auto& item : items) {
        cacheItems(item->childItems());
        if (!m_itemsCache.contains(item->identifier()))
            m_itemsCache.insert(item->identifier(), item);
    }
}

// Brings one level of the shown tree in line with freshItems. The recursion runs inside the first
// loop, so changes within a known folder are reported before those of the level the folder is in.
void VLBookmarksSidebarItemController::updateParentItem(const std::shared_ptr<VLBookmarksSidebarItem>& parent,
                                                       const QList<std::shared_ptr<VLBookmarksSidebarItem>>& freshItems,
                                                       bool reportsUpdates)
{
    QList<std::shared_ptr<VLBookmarksSidebarItem>> newItems;
    QList<std::shared_ptr<VLBookmarksSidebarItem>> updated;
    newItems.reserve(freshItems.size());
    for (const auto& fresh : freshItems) {
        auto item = m_itemsCache.value(fresh->identifier());
        if (item) {
            // The item keeps its old children here, and the recursive call below compares them
            // with the fresh ones.
            item->updateWithItem(*fresh);
            if (reportsUpdates)
                updated.append(item);
            if (item->isFolderItem())
                updateParentItem(item, fresh->childItems(), reportsUpdates);
        } else {
            // An item not seen before arrives with its whole subtree, so its own insertion is the
            // only one reported.
            item = copyOfTree(fresh);
            cacheItems({item});
        }
        newItems.append(item);
    }
    // This refers to the live list, which store replaces, so everything that needs the old
    // positions must be read before the first call of store.
    const auto& oldItems = parent ? parent->childItems() : m_items;
    QStringList oldIdentifiers;
    oldIdentifiers.reserve(oldItems.size());
    for (const auto& item : oldItems)
        oldIdentifiers.append(item->identifier());
    QStringList newIdentifiers;
    newIdentifiers.reserve(newItems.size());
    for (const auto& item : std::as_const(newItems))
        newIdentifiers.append(item->identifier());
    const Changes changes = compareIdentifiers(oldIdentifiers, newIdentifiers);
    if (m_delegate)
        m_delegate->bookmarksSidebarItemControllerWillChangeItems(*this);
    // The lists change before each report, so that the outline reads the new children; each is
    // made in one pass, the old list less the deleted items, then the new list itself.
    const auto store = [&](QList<std::shared_ptr<VLBookmarksSidebarItem>> children) {
        if (parent)
            parent->setChildItems(std::move(children));
        else
            m_items = std::move(children);
    };
    if (!changes.deleted.isEmpty()) {
        QList<std::shared_ptr<VLBookmarksSidebarItem>> remaining;
        remaining.reserve(oldItems.size() - changes.deleted.size());
        auto deleted = changes.deleted.cbegin();
        // The deleted positions are ascending, so one iterator can follow i. With old items A, B,
        // C and deleted 0 and 2, only B remains.
        for (qsizetype i = 0; i < oldItems.size(); ++i) {
            if (deleted != changes.deleted.cend() && *deleted == i)
                ++deleted;
            else
                remaining.append(oldItems.at(i));
        }
        store(std::move(remaining));
        if (m_delegate)
            m_delegate->bookmarksSidebarItemControllerDidDeleteItems(*this, changes.deleted, parent);
    }
    // Without insertions the remaining items already stand in the new order, and there is nothing
    // more to store.
    if (!changes.inserted.isEmpty()) {
        store(newItems);
        if (m_delegate)
            m_delegate->bookmarksSidebarItemControllerDidInsertItems(*this, changes.inserted, parent);
    }
    if (m_delegate) {
        if (!updated.isEmpty())
            m_delegate->bookmarksSidebarItemControllerDidUpdateItems(*this, updated);
        m_delegate->bookmarksSidebarItemControllerDidChangeItems(*this);
    }
}

// For old A, B, C, D and new C, A, B, E the kept items A, B, C have new positions 1, 2, 0. The
// longest rising run is 1, 2, so A and B stay and C moves. The result is deleted 2 and 3, inserted
// 0 and 3: deleting leaves A, B, and inserting C at 0 and E at 3 gives the new list.
VLBookmarksSidebarItemController::Changes
VLBookmarksSidebarItemController::compareIdentifiers(const QStringList& oldIdentifiers, const QStringList& newIdentifiers)
{
    // Identifiers should be unique within a list, since a repeated one keeps only its last
    // position here.
    QHash<QString, qsizetype> newIndexes;
    newIndexes.reserve(newIdentifiers.size());
    for (qsizetype i = 0; i < newIdentifiers.size(); ++i)
        newIndexes.insert(newIdentifiers.at(i), i);
    // The kept items in old order, as positions in the new list.
    QList<qsizetype> keptOldIndexes;
    QList<qsizetype> keptNewIndexes;
    Changes changes;
    for (qsizetype i = 0; i < oldIdentifiers.size(); ++i) {
        const auto found = newIndexes.constFind(oldIdentifiers.at(i));
        if (found == newIndexes.cend()) {
            changes.deleted.append(i);
            continue;
        }
        keptOldIndexes.append(i);
        keptNewIndexes.append(*found);
    }
    // The longest run of kept items already in new order stays; the others move.
    const qsizetype count = keptNewIndexes.size();
    // Entry k of tails is the smallest new position at which a rising run of k + 1 items can end,
    // and tailIndexes names the item standing there. tails stays sorted, as lower_bound requires.
    QList<qsizetype> tails;
    QList<qsizetype> tailIndexes;
    QList<qsizetype> previous(count, -1);
    for (qsizetype i = 0; i < count; ++i) {
        const auto position =
            std::lower_bound(tails.begin(), tails.end(), keptNewIndexes.at(i)) - tails.begin();
        if (position == tails.size()) {
            tails.append(keptNewIndexes.at(i));
            tailIndexes.append(i);
        } else {
            tails[position] = keptNewIndexes.at(i);
            tailIndexes[position] = i;
        }
        // Links the item to the end of the run one shorter, so that the longest run can be
        // followed backwards from its last item.
        previous[i] = position > 0 ? tailIndexes.at(position - 1) : -1;
    }
    QList<bool> stays(count, false);
    for (qsizetype i = tailIndexes.isEmpty() ? -1 : tailIndexes.last(); i >= 0; i = previous.at(i))
        stays[i] = true;
    QList<bool> insertedAt(newIdentifiers.size(), true);
    for (qsizetype i = 0; i < count; ++i) {
        if (stays.at(i))
            insertedAt[keptNewIndexes.at(i)] = false;
        else
            changes.deleted.append(keptOldIndexes.at(i));
    }
    // Moved items were appended after the removed ones, and updateParentItem relies on ascending
    // positions.
    std::sort(changes.deleted.begin(), changes.deleted.end());
    for (qsizetype i = 0; i < newIdentifiers.size(); ++i)
        if (insertedAt.at(i))
            changes.inserted.append(i);
    return changes;
}

std::shared_ptr<VLBookmarksSidebarItem> VLBookmarksSidebarItemController::itemForIdentifier(const QString& identifier) const
{
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    // Null for an unknown identifier. The item found may be one that is not shown at present, as
    // the cache outlives filters and deletions.
    return m_itemsCache.value(identifier);
}

std::shared_ptr<VLBookmarksSidebarItem>
VLBookmarksSidebarItemController::itemForBookmark(const std::shared_ptr<VLBookmark>& bookmark) const
{
    VL_PARAMETER_ASSERT(bookmark, "bookmark");
    // Compares pointers, so another object for the same record is not found.
    for (const auto& item : m_itemsCache)
        if (item->bookmark() == bookmark)
            return item;
    return nullptr;
}

std::shared_ptr<VLBookmarksSidebarItem>
VLBookmarksSidebarItemController::itemForBookmarkWithID(const QString& bookmarkIdentifier) const
{
    VL_PARAMETER_ASSERT(!bookmarkIdentifier.isEmpty(), "bookmarkIdentifier");
    // This is the bookmark's own identifier, not the hashed one that keys the cache, hence the
    // scan.
    for (const auto& item : m_itemsCache)
        if (item->bookmark()->identifier() == bookmarkIdentifier)
            return item;
    return nullptr;
}
