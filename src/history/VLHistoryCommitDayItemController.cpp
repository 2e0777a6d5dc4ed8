#include "VLHistoryCommitDayItemController.h"

#include "Assert.h"
#include "VLHistoryCommitDayItemControllerDelegate.h"
#include "VLHistoryItemController.h"

void VLHistoryCommitDayItemController::reload()
{
    m_items.clear();
    m_days.clear();
    m_walkedItemCount = 0;
    reloadAppendedItems();
}

void VLHistoryCommitDayItemController::reloadAppendedItems()
{
    if (m_historyItemController) {
        const QList<VLHistoryCommitItem>& commits = m_historyItemController->items();
        for (qsizetype index = m_walkedItemCount; index < commits.size(); ++index) {
            const VLGitCommit& commit = commits[index].commit();
            const QDateTime date = commit.committerDate();
            const QDate day = date.toLocalTime().date();
            if (m_days.contains(day))
                continue;
            m_days.insert(day);
            m_items.append(VLHistoryCommitDayItem(commit.commitHash(), QString::number(day.day()), date));
        }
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
