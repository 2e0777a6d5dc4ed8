#pragma once

#include "NotificationCenter.h"
#include "VLViewController.h"

#include <QPointer>
#include <memory>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class VLGitCloneActivity;

// The clone activities, newest first, one 42-pixel row each: a running clone with its bar, git's
// last line and Cancel; a finished one with its folder and Show in File Manager; a cancelled one
// with Restart and Remove; a failed one with its error. The context menu acts on the clicked rows
// (by status), Delete removes the selected ones, a double click opens the cloned repository.
// The list follows the activities while it is shown. Main thread.
class VLCloneActivityViewController : public VLViewController {
    Q_OBJECT
public:
    static constexpr int RowHeight = 42;

    explicit VLCloneActivityViewController(QObject* parent = nullptr);
    ~VLCloneActivityViewController() override;

    QTreeWidget* tableView() const { return m_tableView; }
    // The records of the rows, in order.
    QList<std::shared_ptr<VLGitCloneActivity>> cloneActivities() const { return m_activities; }
    // The context menu's items for these records, as the menu shows them.
    void fillMenuForCloneActivities(QMenu& menu,
                                    const QList<std::shared_ptr<VLGitCloneActivity>>& activities);
    void reload();

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeRowView(const std::shared_ptr<VLGitCloneActivity>& activity);
    void updateProgressOfRows();
    QList<std::shared_ptr<VLGitCloneActivity>> selectedCloneActivities() const;
    void openRepository(const std::shared_ptr<VLGitCloneActivity>& activity);
    void showContextMenu(const QPoint& point);

    QTreeWidget* m_tableView = nullptr;
    QList<std::shared_ptr<VLGitCloneActivity>> m_activities;
    ObserverToken m_activitiesObserver;
    ObserverToken m_progressObserver;
};
