/*
 * Builds a bar with a popover for scrubbing through the days of the history and with buttons for
 * the selected commits. The day items come from a separate controller: its reload refills the
 * scrubber, and picking a day makes the delegate scroll the commit list. The picked day is kept in
 * m_selectedItem so that it can be found again after a reload. update() brings the label and the
 * commits carried by the buttons up to date, so it has to run again when the selection in the list
 * changes.
 */
#include "VLRepositoryHistoryTouchBarController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLHistoryCommitDayItemController.h"
#include "VLLabelTouchBarItem.h"
#include "VLLazyStandardIconEngine.h"
#include "VLPopoverTouchBarItem.h"
#include "VLRepositoryHistoryTouchBarControllerDelegate.h"
#include "VLScrubberTouchBarItem.h"

#include <QLocale>
#include <QStyle>

VLRepositoryHistoryTouchBarController::~VLRepositoryHistoryTouchBarController()
{
    // Another bar may have become the delegate since, so it is cleared only while it is still this
    // one. Left in place, it would point to a destroyed object.
    if (m_historyCommitDayItemController && m_historyCommitDayItemController->delegate() == this)
        m_historyCommitDayItemController->setDelegate(nullptr);
}

QString VLRepositoryHistoryTouchBarController::identifier(const char* name)
{
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Repository.History.%1Identifier")
        .arg(QLatin1String(name));
}

QString VLRepositoryHistoryTouchBarController::customizationIdentifier() const
{
    return identifier("Customization");
}

QStringList VLRepositoryHistoryTouchBarController::defaultItemIdentifiers() const
{
    return {identifier("HistoryPopoverItem"), identifier("InvokeDiffToolItem")};
}

QStringList VLRepositoryHistoryTouchBarController::customizationAllowedItemIdentifiers() const
{
    return {identifier("HistoryPopoverItem"), identifier("InvokeDiffToolItem"),
            identifier("RevertCommitsItem"), identifier("CompareCommitsItem"),
            identifier("CherryPickCommitsItem")};
}

void VLRepositoryHistoryTouchBarController::setHistoryCommitDayItemController(
    VLHistoryCommitDayItemController* controller)
{
    m_historyCommitDayItemController = controller;
    // Without a scrubber the controller is only remembered, and makeItemForIdentifier() connects
    // it once the scrubber is made. Either order of the two calls ends with the delegate set and a
    // reload.
    if (controller && m_historyScrubber) {
        controller->setDelegate(this);
        controller->reload();
    }
}

VLTouchBarItem* VLRepositoryHistoryTouchBarController::makeItemForIdentifier(const QString& id)
{
    const auto button = [this, &id](const QString& label, const QString& title, const char* action) {
        auto* item = new VLTouchBarItem(id, title, QIcon(), QString::fromLatin1(action), nullptr);
        item->setCustomizationLabel(label);
        // The diff tool shows one commit's changes, Compare two commits; the others take any.
        const qsizetype needed = qstrcmp(action, "invokeDiffTool:") == 0     ? 1
                                 : qstrcmp(action, "compareRevisions:") == 0 ? 2
                                                                             : 0;
        // The count is read each time the condition is asked. With three commits selected, Revert
        // and Cherry-Pick are enabled while Diff and Compare are not; with none, or without a
        // delegate, all four are disabled.
        item->setEnablingCondition([this, needed] {
            const qsizetype count =
                m_historyDelegate ? m_historyDelegate->selectedCommitsForTouchBar().size() : 0;
            return needed ? count == needed : count > 0;
        });
        return item;
    };
    if (id == identifier("InvokeDiffToolItem"))
        return button(tr("Open Diff Tool"), tr("Diff"), "invokeDiffTool:");
    if (id == identifier("RevertCommitsItem"))
        return button(tr("Revert"), tr("Revert"), "revertRevisions:");
    if (id == identifier("CompareCommitsItem"))
        return button(tr("Compare"), tr("Compare"), "compareRevisions:");
    if (id == identifier("CherryPickCommitsItem"))
        return button(tr("Cherry-Pick"), tr("Cherry-Pick"), "cherryPickRevisions:");
    if (id == identifier("HistoryPopoverItem")) {
        const QIcon image =
            QIcon::fromTheme(QStringLiteral("document-open-recent"),
                             VLLazyStandardIconEngine::icon(QStyle::SP_FileDialogDetailedView));
        // The label and the scrubber are named only here, not in the default or allowed
        // identifiers, so they belong to the popover and are not offered as items of their own.
        m_historyPopover = new VLPopoverTouchBarItem(
            id, image, {identifier("CommitDayScrubberLabelItem"), identifier("CommitDayScrubberItem")});
        m_historyPopover->setCustomizationLabel(tr("History Scrubber"));
        m_historyPopover->setToolTip(tr("History Scrubber"));
        m_historyPopover->setPriority(QAction::HighPriority);
        return m_historyPopover;
    }
    if (id == identifier("CommitDayScrubberLabelItem")) {
        m_dateLabel = new VLLabelTouchBarItem(id, 150, Qt::AlignRight);
        m_dateLabel->setPriority(QAction::HighPriority);
        return m_dateLabel;
    }
    if (id == identifier("CommitDayScrubberItem")) {
        m_historyScrubber = new VLScrubberTouchBarItem(id);
        m_historyScrubber->setSize(QSize(310, 30));
        m_historyScrubber->setDelegate(this);
        // m_historyScrubber has to be set before this reload, because the reload callback returns
        // at once without a scrubber.
        if (m_historyCommitDayItemController) {
            m_historyCommitDayItemController->setDelegate(this);
            m_historyCommitDayItemController->reload();
        }
        return m_historyScrubber;
    }
    return nullptr;
}

const QList<VLHistoryCommitDayItem>& VLRepositoryHistoryTouchBarController::dayItems() const
{
    // Gives the method something lasting to return a reference to when there is no controller.
    static const QList<VLHistoryCommitDayItem> none;
    return m_historyCommitDayItemController ? m_historyCommitDayItemController->items() : none;
}

int VLRepositoryHistoryTouchBarController::numberOfItemsForScrubber(VLScrubberTouchBarItem&)
{
    return int(dayItems().size());
}

QString VLRepositoryHistoryTouchBarController::scrubberTitleForItemAtIndex(VLScrubberTouchBarItem&, int index)
{
    const QList<VLHistoryCommitDayItem>& items = dayItems();
    return index >= 0 && index < items.size() ? items[index].day() : QString();
}

void VLRepositoryHistoryTouchBarController::scrubberDidSelectItemAtIndex(VLScrubberTouchBarItem&, int index)
{
    // Takes the day from the scrubber's own selected index, not from the index passed in, so the
    // scrubber must have changed its selection before it calls this.
    storeSelection();
    const QList<VLHistoryCommitDayItem>& items = dayItems();
    if (m_historyDelegate && index >= 0 && index < items.size())
        m_historyDelegate->scrollToRevision(items[index].revision());
    update();
}

void VLRepositoryHistoryTouchBarController::historyCommitDayItemControllerDidReload(
    VLHistoryCommitDayItemController&)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_historyScrubber)
        return;
    m_historyScrubber->reloadData();
    // An index may mean another day after a reload, so an earlier choice is looked up again by its
    // revision instead of being kept by position.
    if (m_selectedItem) {
        restoreSelection();
        update();
        return;
    }
    if (dayItems().isEmpty())
        return;
    // After the scrubber has taken its new items.
    MainQueue::async([self = QPointer<VLRepositoryHistoryTouchBarController>(this)] {
        // This runs later, when the bar may be gone, a day may have been picked or the items may
        // have become empty, so each condition is tested again. A day picked in the meantime wins
        // over the first one.
        if (!self || self->m_selectedItem || self->dayItems().isEmpty())
            return;
        self->m_selectedItem = self->dayItems().first();
        self->restoreSelection();
        self->update();
    });
}

void VLRepositoryHistoryTouchBarController::storeSelection()
{
    const QList<VLHistoryCommitDayItem>& items = dayItems();
    // Without a scrubber the index is -1, which fails the range test and leaves the day stored
    // earlier in place.
    const int index = m_historyScrubber ? m_historyScrubber->selectedIndex() : -1;
    if (index >= 0 && index < items.size())
        m_selectedItem = items[index];
}

void VLRepositoryHistoryTouchBarController::restoreSelection()
{
    if (!m_selectedItem || !m_historyScrubber)
        return;
    const QList<VLHistoryCommitDayItem>& items = dayItems();
    for (qsizetype index = 0; index < items.size(); ++index) {
        // If the stored day was at index 0 and a reload puts a newer day before it, the match is
        // now at index 1, and that is selected. When no day has the revision, the scrubber and
        // m_selectedItem both stay as they are.
        if (items[index].revision() != m_selectedItem->revision())
            continue;
        // The scrubber keeps its own titles, which may not yet match the day items, so an index it
        // does not have is not selected.
        if (index < m_historyScrubber->titles().size()) {
            m_historyScrubber->setSelectedIndex(int(index));
            m_historyScrubber->scrollItemToCentre(int(index));
        }
        return;
    }
}

void VLRepositoryHistoryTouchBarController::update()
{
    if (m_dateLabel)
        m_dateLabel->setText(m_selectedItem ? labelForCommitDayItem(*m_selectedItem) : QString());
    const QList<VLGitCommit> commits =
        m_historyDelegate ? m_historyDelegate->selectedCommitsForTouchBar() : QList<VLGitCommit>();
    // Two commits listed as C, B are carried as B, C.
    QStringList hashes;
    // Compared older first, as the list's menu compares two.
    for (auto commit = commits.crbegin(); commit != commits.crend(); ++commit)
        hashes.append(commit->commitHash());
    // The receiver of an action finds its commits in the item's data. Compare gets the reversed
    // hashes, Revert and Cherry-Pick get whole commits in the delegate's order, and the diff
    // tool's button is given none.
    for (VLTouchBarItem* item : touchBarItems()) {
        const QString action = item->objectName();
        if (action == QLatin1String("compareRevisions:"))
            item->setData(hashes);
        else if (action == QLatin1String("revertRevisions:") ||
                 action == QLatin1String("cherryPickRevisions:"))
            item->setData(QVariant::fromValue(commits));
    }
}

QString VLRepositoryHistoryTouchBarController::labelForCommitDayItem(const VLHistoryCommitDayItem& item)
{
    // Converted to local time before the month is taken: a commit at 23:30 UTC on 31 January is
    // labelled February where the clock is an hour ahead.
    return QLocale().toString(item.date().toLocalTime().date(), QStringLiteral("MMMM yyyy"));
}
