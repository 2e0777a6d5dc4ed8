#pragma once

#include "VLHistoryCommitDayItem.h"
#include "VLHistoryDateGroupItem.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <optional>

class VLHistoryCommitDayItemControllerDelegate;
class VLHistoryItemController;

// The days of a history list's commits, one per local calendar day of their committer dates, in
// list order: each names the first listed commit of its day, and a day that recurs further down
// (topological order) gets no second entry. Made from the rows of the list's item controller, whose
// owner reloads it with its rows. Main thread only.
class VLHistoryCommitDayItemController {
public:
    void setDelegate(VLHistoryCommitDayItemControllerDelegate* delegate) { m_delegate = delegate; }
    VLHistoryCommitDayItemControllerDelegate* delegate() const { return m_delegate; }
    // Without one, reloads yield no days.
    void setHistoryItemController(const VLHistoryItemController* controller) { m_historyItemController = controller; }
    const QList<VLHistoryCommitDayItem>& items() const { return m_items; }

    // Makes the days again from every row, and tells the delegate.
    void reload();
    // Adds the days of the commits appended since the last reload, without walking the rows before
    // them, and tells the delegate.
    void reloadAppendedItems();
    void controllerDidReload();

private:
    const VLHistoryItemController* m_historyItemController = nullptr;
    VLHistoryCommitDayItemControllerDelegate* m_delegate = nullptr;
    QList<VLHistoryCommitDayItem> m_items;
    QSet<QDate> m_days;
    // The committer times of the day of the last commit walked.
    std::optional<VLHistoryDateGroupItem::GroupSpan> m_lastDaySpan;
    qsizetype m_walkedItemCount = 0;
};
