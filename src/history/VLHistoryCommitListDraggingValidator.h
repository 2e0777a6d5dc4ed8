#pragma once

#include <QList>
#include <functional>
#include <optional>

// Whether commits dragged in the history list may be dropped where the pointer is, from the row
// numbers alone: onto a commit (squash or fix up into it) or between rows (move them there). Rows
// are commits or date headings; the dragged rows are commit rows.
class VLHistoryCommitListDraggingValidator {
public:
    // The rows as the list shows them: how many, and which are commits.
    struct Rows {
        qsizetype count = 0;
        std::function<bool(qsizetype row)> isCommitRow;
    };
    struct DropTarget {
        qsizetype commitRow = 0;
        bool needsDropBelow = false; // below that commit (the drop was under the last row), else above
    };

    void setRows(Rows rows) { m_rows = std::move(rows); }

    // A drop onto the row: a commit that is not dragged.
    bool validateDragItemsOnItem(const QList<qsizetype>& draggedRows, qsizetype row) const;
    // A drop above the row (the row count: below the last row) that moves the dragged commits.
    bool validateDragItemsAboveItem(const QList<qsizetype>& draggedRows, qsizetype row) const;
    // The commit the dragged ones go next to for a drop above the row; none without commits there.
    std::optional<DropTarget> targetCommitForDropAboveRow(qsizetype row) const;

private:
    bool isCommitRow(qsizetype row) const;
    bool rowsAreListed(const QList<qsizetype>& rows) const;

    std::optional<Rows> m_rows;
};
