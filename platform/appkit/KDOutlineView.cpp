/*
 * Reads and changes a tree view's selection in whole rows. Selected items come back in tree order,
 * found by comparing their paths from the root, whatever order they were selected in. Without a
 * selection model, reading gives an empty result and selecting does nothing.
 */
#include "KDOutlineView.h"

#include <algorithm>

namespace {

// Rows from the root down, so that comparing two paths compares positions in the tree.
QList<int> rowPath(QModelIndex index)
{
    // The second child of the first top row gives {0, 1}, which sorts after its parent {0} and
    // before the next top row {1}.
    QList<int> path;
    for (; index.isValid(); index = index.parent())
        path.prepend(index.row());
    return path;
}

} // namespace

KDOutlineView::KDOutlineView(QWidget* parent)
    : KDItemViewActions<QTreeView>(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHeaderHidden(true);
}

QModelIndexList KDOutlineView::selectedItems() const
{
    if (!selectionModel())
        return {};
    QModelIndexList items = selectionModel()->selectedRows();
    std::sort(items.begin(), items.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return rowPath(a) < rowPath(b); });
    return items;
}

QModelIndex KDOutlineView::selectedItem() const
{
    const QModelIndexList items = selectedItems();
    return items.isEmpty() ? QModelIndex() : items.first();
}

void KDOutlineView::selectItems(const QModelIndexList& items, bool byExtendingSelection)
{
    if (!selectionModel())
        return;
    QItemSelection selection;
    for (const QModelIndex& item : items) {
        // Invalid indexes and those of another model are dropped; if none remain, a call that does
        // not extend clears the selection.
        if (item.isValid() && item.model() == model())
            selection.select(item, item);
    }
    const auto command =
        byExtendingSelection ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect;
    selectionModel()->select(selection, command | QItemSelectionModel::Rows);
    if (!selection.isEmpty())
        selectionModel()->setCurrentIndex(selection.last().topLeft(), QItemSelectionModel::NoUpdate);
}

void KDOutlineView::revealItem(const QModelIndex& item)
{
    // Starting at the parent leaves the item's own expansion as it was.
    for (QModelIndex parent = item.parent(); parent.isValid(); parent = parent.parent())
        expand(parent);
    scrollTo(item);
}
