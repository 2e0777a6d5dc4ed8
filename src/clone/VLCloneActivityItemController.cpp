/*
 * Keeps the rows for the manager's clone activities and tells a delegate how they change. A reload
 * into an empty list is announced as a whole; a later one goes through the list manager, whose
 * callbacks store the list they are given before passing the change on. Reloads belong on the main
 * thread.
 */
#include "VLCloneActivityItemController.h"

#include "Assert.h"
#include "VLCloneActivityItemControllerDelegate.h"
#include "VLGitCloneActivityManager.h"

#include <QSet>

VLCloneActivityItemController::VLCloneActivityItemController(VLGitCloneActivityManager& cloneActivityManager)
    : m_cloneActivityManager(cloneActivityManager)
{
}

std::shared_ptr<VLCloneActivityItem> VLCloneActivityItemController::itemAtIndex(qsizetype index) const
{
    // A negative index, or one at or past the end, gives null.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

void VLCloneActivityItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    List newList;
    for (const auto& activity : m_cloneActivityManager.allCloneActivities())
        newList.append(std::make_shared<VLCloneActivityItem>(activity));
    // With no rows to compare against, the delegate gets a single reload call and no will/did
    // change pair, even if the new list is empty too.
    if (m_items.isEmpty()) {
        setItemsFromList(newList);
        if (m_delegate)
            m_delegate->cloneActivityItemControllerDidReloadItems(*this);
        return;
    }
    if (m_delegate)
        m_delegate->cloneActivityItemControllerWillChangeItems(*this);
    // The listManager callbacks replace m_items, so the comparison works on its own copy.
    List current;
    for (const auto& item : m_items)
        current.append(item);
    QSet<QString> kept;
    const List result =
        m_listManager.updateList(current, newList, [&kept](const auto& keptItem, const auto& newItem) {
            auto& row = static_cast<VLCloneActivityItem&>(*keptItem);
            // The existing row object takes over the new record, so a pointer to that row reads
            // the fresh status.
            row.setCloneActivity(static_cast<const VLCloneActivityItem&>(*newItem).cloneActivity());
            kept.insert(row.identifier());
        });
    setItemsFromList(result);
    // Positions are looked up in the final list: if A, B becomes C, A with A kept, the index
    // reported is 1, not 0.
    QList<qsizetype> updated;
    for (qsizetype index = 0; index < m_items.size(); ++index)
        if (kept.contains(m_items.at(index)->identifier()))
            updated.append(index);
    if (m_delegate) {
        if (!updated.isEmpty())
            m_delegate->cloneActivityItemControllerDidUpdateItemsAtIndexes(*this, updated);
        m_delegate->cloneActivityItemControllerDidChangeItems(*this);
    }
}

void VLCloneActivityItemController::setItemsFromList(const List& list)
{
    m_items.clear();
    m_items.reserve(list.size());
    for (const auto& item : list)
        m_items.append(std::static_pointer_cast<VLCloneActivityItem>(item));
}

void VLCloneActivityItemController::listManagerDidDeleteItemsAtIndexes(const QList<qsizetype>& indexes,
                                                                       const List& list)
{
    // Stored first, so that a delegate calling itemAtIndex() from its callback sees the rows as
    // they stand after this step.
    setItemsFromList(list);
    if (m_delegate)
        m_delegate->cloneActivityItemControllerDidDeleteItemsAtIndexes(*this, indexes);
}

void VLCloneActivityItemController::listManagerDidInsertItemsAtIndexes(const QList<qsizetype>& indexes,
                                                                       const List& list)
{
    setItemsFromList(list);
    if (m_delegate)
        m_delegate->cloneActivityItemControllerDidInsertItemsAtIndexes(*this, indexes);
}

void VLCloneActivityItemController::listManagerDidMoveItemAtIndex(qsizetype fromIndex, qsizetype toIndex,
                                                                  const List& list)
{
    setItemsFromList(list);
    if (m_delegate)
        m_delegate->cloneActivityItemControllerDidMoveItemAtIndex(*this, fromIndex, toIndex);
}
