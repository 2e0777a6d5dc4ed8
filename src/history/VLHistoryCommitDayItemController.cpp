/*
 * Walks the commit rows once, keeping how far it got, so that appended rows are handled without
 * repeating the earlier ones. A full reload forgets that state and takes the same path from the
 * first row.
 */
#include "VLHistoryCommitDayItemController.h"

#include "Assert.h"
#include "VLHistoryCommitDayItemControllerDelegate.h"
#include "VLHistoryItemController.h"

void VLHistoryCommitDayItemController::reload()
{
    m_items.clear();
    m_days.clear();
    m_lastDaySpan.reset();
    m_walkedItemCount = 0;
    reloadAppendedItems();
}

void VLHistoryCommitDayItemController::reloadAppendedItems()
{
    if (m_historyItemController) {
        const QList<VLHistoryCommitItem>& commits = m_historyItemController->items();
        for (qsizetype index = m_walkedItemCount; index < commits.size(); ++index) {
            const VLGitCommit& commit = commits[index].commit();
            // A commit of the day of the one above it takes no conversion to a local date, which
            // costs microseconds: a history has far fewer days than commits.
            const qint64 time = commit.gitCommit().committerTime();
            if (m_lastDaySpan && m_lastDaySpan->contains(time))
                continue;
            m_lastDaySpan = VLHistoryDateGroupItem::groupSpan(time, VLHistoryDateGroupItem::DayGrouping);
            const QDate day = QDate::fromJulianDay(m_lastDaySpan->key);
            // With commits of the 5th, the 4th and the 5th again, the third falls outside the last
            // span but its day is known, so it adds nothing.
            if (m_days.contains(day))
                continue;
            m_days.insert(day);
            m_items.append(
                VLHistoryCommitDayItem(commit.commitHash(), QString::number(day.day()), commit.committerDate()));
        }
        // Counts on rows only being appended since; after any other change to them, reload is
        // needed.
        m_walkedItemCount = commits.size();
    }
    controllerDidReload();
}

void VLHistoryCommitDayItemController::controllerDidReload()
{
    VL_ASSERT_MAIN_THREAD();
    if (m_delegate)
        m_delegate->historyCommitDayItemControllerDidReload(*this);
}
