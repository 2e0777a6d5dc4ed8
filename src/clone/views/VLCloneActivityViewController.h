#pragma once

#include "NotificationCenter.h"
#include "VLCloneActivityItemControllerDelegate.h"
#include "VLViewController.h"

#include <QPointer>
#include <memory>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class VLCloneActivityItemController;
class VLGitCloneActivity;

// The clone activities, newest first, one row each, at least 42 pixels high: a running clone with
// its bar, git's last line and Cancel; a finished one with its folder and Show in File Manager; a
// cancelled one with Restart and Remove; a failed one with its error. The context menu acts on the clicked rows
// (by status), Delete removes the selected ones, a double click opens the cloned repository.
// The list follows the activities while it is shown, row by row, so that the rows the user selected
// stay selected. Main thread.
class VLCloneActivityViewController : public VLViewController, public VLCloneActivityItemControllerDelegate {
    Q_OBJECT
public:
    static constexpr int RowHeight = 42;
    // The list shows at least this many rows' height, and at most this many rows before it scrolls.
    static constexpr int MinimumVisibleRows = 3;
    static constexpr int MaximumVisibleRows = 6;

    explicit VLCloneActivityViewController(QObject* parent = nullptr);
    ~VLCloneActivityViewController() override;

    QTreeWidget* tableView() const { return m_tableView; }
    // The records of the rows, in order.
    QList<std::shared_ptr<VLGitCloneActivity>> cloneActivities() const;
    // The context menu's items for these records, as the menu shows them.
    void fillMenuForCloneActivities(QMenu& menu,
                                    const QList<std::shared_ptr<VLGitCloneActivity>>& activities);
    void reload();
    // The window whose sheets the commands of the rows open (a restart's dialogue, its error): the
    // popup showing the list goes as soon as a menu item or a click elsewhere closes it.
    void setWindow(QWidget* window) { m_window = window; }

    void cloneActivityItemControllerDidReloadItems(VLCloneActivityItemController& controller) override;
    void cloneActivityItemControllerDidDeleteItemsAtIndexes(VLCloneActivityItemController& controller,
                                                            const QList<qsizetype>& indexes) override;
    void cloneActivityItemControllerDidInsertItemsAtIndexes(VLCloneActivityItemController& controller,
                                                            const QList<qsizetype>& indexes) override;
    void cloneActivityItemControllerDidMoveItemAtIndex(VLCloneActivityItemController& controller,
                                                       qsizetype fromIndex, qsizetype toIndex) override;
    void cloneActivityItemControllerDidUpdateItemsAtIndexes(VLCloneActivityItemController& controller,
                                                            const QList<qsizetype>& indexes) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    QWidget* makeRowView(const std::shared_ptr<VLGitCloneActivity>& activity);
    void setRowViewOfItem(QTreeWidgetItem* row, qsizetype index);
    void fitTableHeightToRows();
    std::shared_ptr<VLGitCloneActivity> cloneActivityAtRow(int row) const;
    void updateProgressOfRows();
    QList<std::shared_ptr<VLGitCloneActivity>> selectedCloneActivities() const;
    void openRepository(const std::shared_ptr<VLGitCloneActivity>& activity);
    void showContextMenu(const QPoint& point);

    QTreeWidget* m_tableView = nullptr;
    std::unique_ptr<VLCloneActivityItemController> m_itemController;
    ObserverToken m_activitiesObserver;
    ObserverToken m_progressObserver;
    QPointer<QWidget> m_window;
};
