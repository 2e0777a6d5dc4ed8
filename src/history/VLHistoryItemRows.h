#pragma once

#include "VLHistoryCommitItem.h"
#include "VLHistoryDateGroupItem.h"

#include <QList>
#include <optional>

// The rows of a history list: its commits in list order with the date headings among them. A copy
// shares the lists, so a view may keep the rows it shows while new ones come in.
struct VLHistoryItemRows {
    QList<VLHistoryCommitItem> items;
    QList<VLHistoryDateGroupItem> dateGroupItems;

    qsizetype rowCount() const { return items.size() + dateGroupItems.size(); }
    // The heading at the row, if it is one; otherwise the row is the commit at commitIndexOfRow.
    const VLHistoryDateGroupItem* dateGroupItemAtRow(qsizetype row) const;
    qsizetype commitIndexOfRow(qsizetype row) const;
    qsizetype rowOfCommitIndex(qsizetype commitIndex) const;
    // Row of the commit, if listed.
    std::optional<qsizetype> rowOfCommitHash(const QString& commitHash) const;

private:
    // Index of the last heading at or above the row; -1 when none.
    qsizetype dateGroupIndexAtOrAboveRow(qsizetype row) const;
};
