#pragma once

#include "NotificationCenter.h"
#include "VLViewController.h"

#include <QUrl>
#include <functional>
#include <memory>

class QTreeWidget;
class VLSearchLocalHardDriveItemController;

// The list of repositories found on disk that have no bookmark yet, each with a tick box; it
// refreshes while shown whenever the repository finder reports results, keeping ticks and the
// highlighted rows by path.
class VLSearchLocalHardDriveViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLSearchLocalHardDriveViewController(QObject* parent = nullptr);
    ~VLSearchLocalHardDriveViewController() override;

    QTreeWidget* tableView() const { return m_tableView; }
    VLSearchLocalHardDriveItemController& itemController() const { return *m_itemController; }
    QList<QUrl> allRepositoryURLs() const;
    QList<QUrl> allSelectedRepositoryURLs() const;
    // Ticks every row; Select All's keys in the list do it.
    void selectAll();
    void update() override;

Q_SIGNALS:
    // The ticked rows changed through the list.
    void selectionDidChange();
    // The rows were made again from the finder's results.
    void listDidReload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    void reloadTableView();

    std::unique_ptr<VLSearchLocalHardDriveItemController> m_itemController;
    QTreeWidget* m_tableView = nullptr;
    ObserverToken m_finderObserver;
    bool m_reloading = false;
};
