/*
 * Turns freshly loaded trees into the smallest change of the tree already shown. A reload takes
 * its tree from the loader; the first is installed whole, later ones go level by level through a
 * merge that swaps fresh items for the cached ones of the same identifier. The list manager then
 * works out the steps between the old and the new list of a level, and a stepper stores the list
 * after each step before it tells the delegate. Cache, tree and delegate are shared by all of this
 * without a lock, hence the main thread check.
 */
#include "VLServicesSidebarItemController.h"

#include "Assert.h"
#include "KDListManager.h"
#include "KDListManagerDelegate.h"
#include "VLLog.h"
#include "VLServicesSidebarItem.h"
#include "VLServicesSidebarItemControllerDelegate.h"
#include "VLServicesSidebarItemsLoader.h"

namespace {

using Items = VLServicesSidebarItemController::Items;

// The cast is unchecked, so a list given to the manager may hold nothing but sidebar items.
Items itemsOfList(const KDListManager::List& list)
{
    Items items;
    items.reserve(list.size());
    for (const auto& item : list)
        items.append(std::static_pointer_cast<VLServicesSidebarItem>(item));
    return items;
}

// Passes each step of the list manager on, with the parent's children set to the list as it
// stands after the step, so that the outline reads them.
class ChildListStepper : public KDListManagerDelegate {
public:
    ChildListStepper(VLServicesSidebarItemController& controller,
                     VLServicesSidebarItemControllerDelegate* delegate,
                     std::shared_ptr<VLServicesSidebarItem> parent, std::function<void(Items)> store)
        : m_controller(controller)
        , m_delegate(delegate)
        , m_parent(std::move(parent))
        , m_store(std::move(store))
    {
    }

    void listManagerDidDeleteItemsAtIndexes(const QList<qsizetype>& indexes, const List& list) override
    {
        m_store(itemsOfList(list));
        if (m_delegate)
            m_delegate->servicesSidebarItemControllerDidDeleteItems(m_controller, indexes, m_parent);
    }
    void listManagerDidInsertItemsAtIndexes(const QList<qsizetype>& indexes, const List& list) override
    {
        const Items items = itemsOfList(list);
        // The indexes count in the list after the insertion. The parent is set before the delegate
        // hears of the items, so a handler can already walk up from them.
        for (const qsizetype index : indexes)
            items.at(index)->setParentItem(m_parent);
        m_store(items);
        if (m_delegate)
            m_delegate->servicesSidebarItemControllerDidInsertItems(m_controller, indexes, m_parent);
    }
    void listManagerDidMoveItemAtIndex(qsizetype fromIndex, qsizetype toIndex, const List& list) override
    {
        m_store(itemsOfList(list));
        if (m_delegate)
            m_delegate->servicesSidebarItemControllerDidMoveItem(m_controller, fromIndex, toIndex, m_parent);
    }

private:
    VLServicesSidebarItemController& m_controller;
    // May be null: the list is then still stored step by step, with nobody told.
    VLServicesSidebarItemControllerDelegate* m_delegate;
    std::shared_ptr<VLServicesSidebarItem> m_parent;
    std::function<void(Items)> m_store;
};

KDListManager::List listOfItems(const Items& items)
{
    return KDListManager::List(items.begin(), items.end());
}

} // namespace

VLServicesSidebarItemController::VLServicesSidebarItemController(ManagedObjectContext& context)
    : m_context(context)
{
}

VLServicesSidebarItemController::~VLServicesSidebarItemController() = default;

void VLServicesSidebarItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr error;
    const auto fresh = VLServicesSidebarItemsLoader(m_context).reload(&error);
    if (!fresh) {
        // The rows shown stay: an empty outline would read as "no accounts".
        VLLog::write(VLLog::Category::Default, QStringLiteral("The services sidebar could not be read: %1")
                                                   .arg(error ? error->debugDescription() : QString()));
        return;
    }
    // A flag rather than a test for an empty tree: a first load without accounts counts as loaded,
    // and accounts found later arrive as insertions.
    if (!m_hasLoadedItems) {
        m_hasLoadedItems = true;
        m_items = *fresh;
        cacheItems(m_items);
        if (m_delegate)
            m_delegate->servicesSidebarItemControllerDidReloadItems(*this);
        return;
    }
    updateParentItem(nullptr, *fresh);
}

void VLServicesSidebarItemController::cacheItems(const Items& items)
{
    for (const auto& item : items) {
        cacheItems(item->childItems());
        // The first item met under an identifier stays the cached one; children are cached before
        // their parent.
        if (!m_itemsCache.contains(item->identifier()))
            m_itemsCache.insert(item->identifier(), item);
    }
}

void VLServicesSidebarItemController::updateParentItem(const std::shared_ptr<VLServicesSidebarItem>& parent,
                                                       const Items& freshItems)
{
    Items target;
    Items updated;
    target.reserve(freshItems.size());
    for (const auto& fresh : freshItems) {
        // Null for an identifier not met before. Entries are not removed when a row goes, so a row
        // that comes back is the same object as before.
        auto standing = m_itemsCache.value(fresh->identifier());
        if (standing) {
            standing->setRepresentedObjectOfItem(*fresh);
            updated.append(standing);
        } else {
            standing = fresh;
            m_itemsCache.insert(fresh->identifier(), fresh);
        }
        // A new item's children are the fresh ones, which this merge then reports as inserted.
        const Items children = fresh->childItems();
        if (standing == fresh)
            standing->setChildItems({});
        updateParentItem(standing, children);
        target.append(standing);
    }
    // Writes the list of the level being merged: the parent's children, or the top list when there
    // is no parent.
    const auto store = [this, parent](Items items) {
        if (parent)
            parent->setChildItems(std::move(items));
        else
            m_items = std::move(items);
    };
    // A copy, because the stepper overwrites the stored list while the manager works. With A, B
    // shown and B, C wanted, A is deleted at index 0 and C inserted at index 1.
    const Items current = parent ? parent->childItems() : m_items;
    if (m_delegate)
        m_delegate->servicesSidebarItemControllerWillChangeItems(*this);
    ChildListStepper stepper(*this, m_delegate, parent, store);
    KDListManager(&stepper).updateList(listOfItems(current), listOfItems(target), nullptr);
    // Settles the level on the wanted items even when the manager reported no step.
    store(target);
    // The stepper sets the parent of inserted items; this covers the kept ones too.
    for (const auto& item : std::as_const(target))
        item->setParentItem(parent);
    if (m_delegate) {
        m_delegate->servicesSidebarItemControllerDidChangeItems(*this);
        m_delegate->servicesSidebarItemControllerDidUpdateItems(*this, updated);
    }
}

std::shared_ptr<VLServicesSidebarItem>
VLServicesSidebarItemController::itemForIdentifier(const QString& identifier) const
{
    // Also finds items that are no longer shown, as the cache keeps them; null for an unknown
    // identifier.
    return m_itemsCache.value(identifier);
}

namespace {

bool visit(const Items& items, const std::shared_ptr<VLServicesSidebarItem>& parent,
           const VLServicesSidebarItemController::Visitor& visitor)
{
    for (qsizetype index = 0; index < items.size(); ++index) {
        const auto& item = items.at(index);
        // A true answer is handed up through all levels, which ends the whole walk and not just
        // this list.
        if (visitor(parent, item, index))
            return true;
        if (visit(item->childItems(), item, visitor))
            return true;
    }
    return false;
}

} // namespace

void VLServicesSidebarItemController::enumerateItems(const Visitor& visitor) const
{
    visit(m_items, nullptr, visitor);
}
