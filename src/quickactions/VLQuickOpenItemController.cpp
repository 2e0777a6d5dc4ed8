/*
 * Keeps quick open's visible list in step with what its loaders give for the typed pattern. A
 * reload, a new pattern or a loader's report ends in update(), which collects the loaders' items
 * and either replaces an empty list whole or has the list manager work out the steps from the old
 * list to the new. Each step comes back through the listManagerDid... methods, which store the
 * list of that step and then tell the delegate. The list is converted to quick open items only
 * when items() is asked for them.
 */
#include "VLQuickOpenItemController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLQuickOpenItemControllerDelegate.h"
#include "VLQuickOpenLocalRepositoriesLoader.h"

VLQuickOpenItemController::VLQuickOpenItemController(std::shared_ptr<ManagedObjectContext> context)
    : m_context(std::move(context))
{
    VL_PARAMETER_ASSERT(m_context, "context");
}

// Loaders are shared objects that hold this controller as a plain pointer, so one that outlives it
// must lose that pointer here.
VLQuickOpenItemController::~VLQuickOpenItemController()
{
    *m_self = nullptr;
    for (const auto& loader : m_itemLoaders)
        loader->setDelegate(nullptr);
}

const QList<std::shared_ptr<VLQuickOpenItemLoader>>& VLQuickOpenItemController::itemLoaders()
{
    // Loaders are made on first use and start with the pattern typed so far.
    if (m_itemLoaders.isEmpty()) {
        auto loader = std::make_shared<VLQuickOpenLocalRepositoriesLoader>(m_context);
        loader->setSearchPattern(m_searchPattern);
        loader->setDelegate(this);
        m_itemLoaders.append(loader);
    }
    return m_itemLoaders;
}

void VLQuickOpenItemController::setSearchPattern(const QString& pattern)
{
    // Stored before the loaders are asked for, because itemLoaders() may create one now and hands
    // it this value.
    m_searchPattern = pattern;
    for (const auto& loader : itemLoaders())
        loader->setSearchPattern(pattern);
    update();
}

void VLQuickOpenItemController::reload()
{
    for (const auto& loader : itemLoaders())
        loader->reload();
    // Refreshed before update(), so a delegate that reads isLoading() while the list changes sees
    // the new state.
    updateLoadingState();
    update();
}

void VLQuickOpenItemController::cancel()
{
    for (const auto& loader : itemLoaders())
        loader->cancel();
    // The list itself is left as it is; only the loading flag is worked out again.
    updateLoadingState();
}

void VLQuickOpenItemController::startSearch()
{
    for (const auto& loader : itemLoaders())
        loader->startSearchWithTerms(m_searchPattern);
    updateLoadingState();
}

void VLQuickOpenItemController::updateLoadingState()
{
    m_loading = false;
    for (const auto& loader : itemLoaders())
        m_loading = m_loading || loader->isLoading();
}

void VLQuickOpenItemController::update()
{
    VL_ASSERT_MAIN_THREAD();
    QList<QList<VLQuickOpenItemPtr>> loaded;
    qsizetype count = 0;
    for (const auto& loader : itemLoaders()) {
        loaded.append(loader->items());
        count += loaded.back().size();
    }
    List newList;
    newList.reserve(count);
    for (const auto& items : loaded)
        for (const auto& item : items)
            newList.append(item);
    // Going from 0 to 5 items is one reload report with no will/did change pair around it. Going
    // from 5 to 0 takes the path below, as a change to an existing list.
    if (m_list.isEmpty()) {
        setItemsFromList(newList);
        if (m_delegate)
            m_delegate->quickOpenItemControllerDidReloadItems(*this);
        return;
    }
    if (m_delegate)
        m_delegate->quickOpenItemControllerWillChangeItems(*this);
    // The step callbacks assign m_list while the update runs, so the old list is held here under
    // its own name.
    const List current = m_list;
    const List result = m_listManager.updateList(current, newList, [](const auto& kept, const auto& fresh) {
        // A filter hands back the objects it listed: they hold their values already.
        if (kept == fresh)
            return;
        // The casts hold because newList is filled only with quick open items. The kept object
        // takes the new values in place, so a renamed bookmark shows up without the row becoming
        // another object.
        auto& keptItem = static_cast<VLQuickOpenItem&>(*kept);
        const auto& freshItem = static_cast<const VLQuickOpenItem&>(*fresh);
        keptItem.setTitle(freshItem.title());
        keptItem.setRepositoryURL(freshItem.repositoryURL());
        keptItem.setRepresentedObject(freshItem.representedObject());
    });
    setItemsFromList(result);
    if (m_delegate)
        m_delegate->quickOpenItemControllerDidChangeItems(*this);
}

// The same data pointer and size mean the same storage, so the converted items stay valid and are
// not made again. Empty lists are left out of the test, since their data pointers tell nothing.
void VLQuickOpenItemController::setItemsFromList(const List& list)
{
    // The insertion step hands over the very list the update ends with.
    if (!m_list.isEmpty() && m_list.constData() == list.constData() && m_list.size() == list.size())
        return;
    m_list = list;
    m_itemsAreCurrent = false;
}

const QList<VLQuickOpenItemPtr>& VLQuickOpenItemController::items() const
{
    // The returned reference is to a member that is refilled on the first call after a change, so
    // callers should not hold it across updates.
    if (!m_itemsAreCurrent) {
        m_items.clear();
        m_items.reserve(m_list.size());
        for (const auto& item : m_list)
            m_items.append(std::static_pointer_cast<VLQuickOpenItem>(item));
        m_itemsAreCurrent = true;
    }
    return m_items;
}

void VLQuickOpenItemController::quickOpenItemLoaderDidLoadItems(VLQuickOpenItemLoader&)
{
    // Queued, so a report sent from inside a loader's reload() does not start a second update()
    // within the running one. The block holds only a weak pointer to the small shared cell and
    // does not keep the controller alive.
    MainQueue::async([weakSelf = std::weak_ptr<VLQuickOpenItemController*>(m_self)] {
        const auto self = weakSelf.lock();
        if (!self || !*self)
            return;
        (*self)->updateLoadingState();
        (*self)->update();
    });
}

void VLQuickOpenItemController::listManagerDidDeleteItemsAtIndexes(const QList<qsizetype>& indexes,
                                                                   const List& list)
{
    // The list is stored first, so items() already lacks the deleted rows when the delegate hears
    // of them: deleting index 1 of A, B, C reports 1 while items() gives A, C.
    setItemsFromList(list);
    if (m_delegate)
        m_delegate->quickOpenItemControllerDidDeleteItemsAtIndexes(*this, indexes);
}

void VLQuickOpenItemController::listManagerDidInsertItemsAtIndexes(const QList<qsizetype>& indexes,
                                                                   const List& list)
{
    // With the new list in place, the delegate can look up the reported rows at once: D inserted
    // at 1 into A, C is items()[1].
    setItemsFromList(list);
    if (m_delegate)
        m_delegate->quickOpenItemControllerDidInsertItemsAtIndexes(*this, indexes);
}

void VLQuickOpenItemController::listManagerDidMoveItemAtIndex(qsizetype fromIndex, qsizetype toIndex,
                                                              const List& list)
{
    // Moves are reported one by one, each after its own list is stored.
    setItemsFromList(list);
    if (m_delegate)
        m_delegate->quickOpenItemControllerDidMoveItemAtIndex(*this, fromIndex, toIndex);
}
