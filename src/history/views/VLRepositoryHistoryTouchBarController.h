#pragma once

#include "VLHistoryCommitDayItem.h"
#include "VLHistoryCommitDayItemControllerDelegate.h"
#include "VLScrubberTouchBarItemDelegate.h"
#include "VLTouchBarController.h"

#include <QPointer>
#include <optional>

class VLHistoryCommitDayItemController;
class VLLabelTouchBarItem;
class VLPopoverTouchBarItem;
class VLRepositoryHistoryTouchBarControllerDelegate;
class VLScrubberTouchBarItem;

// The History view's bar: a folding scrubber of the days of the listed commits with the month and
// year of the chosen one (choosing a day scrolls the list to that day's first commit), and the
// diff tool; revert, compare and cherry-pick may be added. Those three go up the window's
// responder chain with the selected commits, as the list's menu sends them, and stay disabled
// without a selection. The chosen day is kept across reloads by its commit. Main thread only.
class VLRepositoryHistoryTouchBarController : public VLTouchBarController,
                                              public VLScrubberTouchBarItemDelegate,
                                              public VLHistoryCommitDayItemControllerDelegate {
    Q_OBJECT
public:
    ~VLRepositoryHistoryTouchBarController() override;

    static QString identifier(const char* name);

    QString customizationIdentifier() const override;
    QStringList defaultItemIdentifiers() const override;
    QStringList customizationRequiredItemIdentifiers() const override { return {}; }
    QStringList customizationAllowedItemIdentifiers() const override;

    void setHistoryDelegate(VLRepositoryHistoryTouchBarControllerDelegate* delegate) { m_historyDelegate = delegate; }
    // The days shown; this bar becomes their delegate once its scrubber is made.
    void setHistoryCommitDayItemController(VLHistoryCommitDayItemController* controller);

    // The date label, and the commits the buttons carry.
    void update() override;
    // "March 2026": the full month and the year of the day.
    static QString labelForCommitDayItem(const VLHistoryCommitDayItem& item);

    int numberOfItemsForScrubber(VLScrubberTouchBarItem& scrubber) override;
    QString scrubberTitleForItemAtIndex(VLScrubberTouchBarItem& scrubber, int index) override;
    void scrubberDidSelectItemAtIndex(VLScrubberTouchBarItem& scrubber, int index) override;
    void historyCommitDayItemControllerDidReload(VLHistoryCommitDayItemController& controller) override;

protected:
    VLTouchBarItem* makeItemForIdentifier(const QString& identifier) override;

private:
    const QList<VLHistoryCommitDayItem>& dayItems() const;
    void storeSelection();
    void restoreSelection();

    VLRepositoryHistoryTouchBarControllerDelegate* m_historyDelegate = nullptr;
    VLHistoryCommitDayItemController* m_historyCommitDayItemController = nullptr;
    QPointer<VLPopoverTouchBarItem> m_historyPopover;
    QPointer<VLScrubberTouchBarItem> m_historyScrubber;
    QPointer<VLLabelTouchBarItem> m_dateLabel;
    std::optional<VLHistoryCommitDayItem> m_selectedItem;
};
