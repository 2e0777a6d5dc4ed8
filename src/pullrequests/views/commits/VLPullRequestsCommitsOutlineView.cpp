/*
 * Narrows a change of many rows to those in sight before the base view handles it. A hidden view
 * drops such a change.
 */
#include "VLPullRequestsCommitsOutlineView.h"

void VLPullRequestsCommitsOutlineView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                            const QList<int>& roles)
{
    // A single cell is cheap and an invalid range cannot be narrowed, so both pass unchanged.
    if (topLeft == bottomRight || !topLeft.isValid() || !bottomRight.isValid()) {
        KDItemViewActions<QTreeView>::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    if (!isVisible())
        return;
    const QModelIndex parent = topLeft.parent();
    int first = -1;
    int last = -1;
    const int bottom = viewport()->height();
    // Expanded files lie between commits and are skipped by their parent. A change of rows 0 to
    // 9999 with 40 to 55 in sight becomes 40 to 55.
    for (QModelIndex row = indexAt(QPoint(0, 0)); row.isValid() && visualRect(row).top() < bottom;
         row = indexBelow(row)) {
        if (row.parent() != parent || row.row() < topLeft.row() || row.row() > bottomRight.row())
            continue;
        first = first < 0 ? row.row() : qMin(first, row.row());
        last = qMax(last, row.row());
    }
    if (first >= 0)
        KDItemViewActions<QTreeView>::dataChanged(topLeft.siblingAtRow(first), bottomRight.siblingAtRow(last),
                                                  roles);
}
