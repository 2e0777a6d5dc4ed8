/*
 * Judges drops against the row count and the commit test given to setRows; until those are set,
 * every drop is refused and no target is found. A drop between rows is refused when the dragged
 * run would end up where it already is. The target lookup is separate: it turns a drop row into
 * the commit to move next to and knows nothing of the dragged rows.
 */
#include "VLHistoryCommitListDraggingValidator.h"

#include <algorithm>

bool VLHistoryCommitListDraggingValidator::isCommitRow(qsizetype row) const
{
    return m_rows && row >= 0 && row < m_rows->count && m_rows->isCommitRow(row);
}

bool VLHistoryCommitListDraggingValidator::rowsAreListed(const QList<qsizetype>& rows) const
{
    return m_rows && std::all_of(rows.begin(), rows.end(),
                                 [this](qsizetype row) { return row >= 0 && row < m_rows->count; });
}

bool VLHistoryCommitListDraggingValidator::validateDragItemsOnItem(const QList<qsizetype>& draggedRows,
                                                                   qsizetype row) const
{
    return rowsAreListed(draggedRows) && isCommitRow(row) && !draggedRows.contains(row);
}

bool VLHistoryCommitListDraggingValidator::validateDragItemsAboveItem(const QList<qsizetype>& draggedRows,
                                                                      qsizetype row) const
{
    // The row count itself passes, as the place below the last row. An empty drag must stop here,
    // since first and last below need an element.
    if (!rowsAreListed(draggedRows) || draggedRows.isEmpty() || row < 0 || row > m_rows->count)
        return false;
    const bool hasTarget = row < m_rows->count;
    const bool targetIsCommit = isCommitRow(row);
    const bool hasPrevious = row > 0;
    // At the top this asks about row -1, which the range check in isCommitRow answers with false.
    const bool previousIsCommit = isCommitRow(row - 1);
    if (row == 0 && !targetIsCommit)
        return false;
    if (!hasTarget && !previousIsCommit)
        return false;
    QList<qsizetype> dragged = draggedRows;
    std::sort(dragged.begin(), dragged.end());
    // Repeats would spoil the count: 2, 3, 4 is a run since 4 - 2 + 1 = 3, but 2, 2, 4 would pass
    // for one too.
    dragged.erase(std::unique(dragged.begin(), dragged.end()), dragged.end());
    const bool isContiguous = dragged.last() - dragged.first() + 1 == dragged.size();
    // Commits from several places always land somewhere new.
    if (!isContiguous)
        return true;
    // The run already sits right below the heading it would go under.
    if (!targetIsCommit && dragged.first() == row + 1)
        return false;
    // The run already ends right above the heading before the drop point.
    if (row > 1 && !previousIsCommit && dragged.last() == row - 2)
        return false;
    // Dropped on its own first row or inside itself, a run would not move.
    if (dragged.contains(row))
        return false;
    // The run already ends right above the drop point.
    if (hasPrevious && dragged.last() == row - 1)
        return false;
    return true;
}

std::optional<VLHistoryCommitListDraggingValidator::DropTarget>
VLHistoryCommitListDraggingValidator::targetCommitForDropAboveRow(qsizetype row) const
{
    if (!m_rows)
        return std::nullopt;
    if (row >= 0 && row < m_rows->count - 1) {
        // A drop above a heading goes to the first commit after it.
        for (qsizetype candidate = row; candidate < m_rows->count; ++candidate)
            if (isCommitRow(candidate))
                return DropTarget{candidate, false};
        return std::nullopt;
    }
    // Trailing headings are passed over on the way up to the last commit.
    for (qsizetype candidate = m_rows->count - 1; candidate >= 0; --candidate)
        if (isCommitRow(candidate))
            return DropTarget{candidate, true};
    return std::nullopt;
}
