#pragma once

#include "NotificationCenter.h"
#include "VLSearchControllerDelegate.h"
#include "VLViewController.h"

#include <QPointer>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class VLServiceActivity;
class VLServiceActivityManager;
class VLServiceActivitySearchScopeConfiguration;
class VLSearchController;

// The runs of hosting-service operations: running ones first, then failed, succeeded and
// cancelled, the most recently finished first within each; each row its name, account, status and
// time. The window's search keeps the runs of the accounts whose user name holds the text typed; the selected
// run's name, account, time, parameters, error and output show below. Clear removes every run
// that is not running. Follows the log only while shown.
class VLServiceActivityViewController : public VLViewController, public VLSearchControllerDelegate {
    Q_OBJECT
public:
    explicit VLServiceActivityViewController(VLServiceActivityManager& manager, QObject* parent = nullptr);
    ~VLServiceActivityViewController() override;

    QTreeWidget* activityList() const;
    QPlainTextEdit* detailView() const;
    // The search field's controller, not owned; the page's scope is registered with it.
    void setSearchController(VLSearchController* searchController);
    const std::shared_ptr<VLServiceActivitySearchScopeConfiguration>& searchScopeConfiguration() const
    {
        return m_searchScopeConfiguration;
    }
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;
    void reloadActivities();
    void clearFinishedActivities();
    static QString contentForServiceActivity(const VLServiceActivity& activity);

protected:
    QWidget* loadView() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;

private:
    std::shared_ptr<VLServiceActivity> selectedActivity() const;
    void updateDetail();

    VLServiceActivityManager& m_manager;
    QList<std::shared_ptr<VLServiceActivity>> m_activities;
    QPointer<QTreeWidget> m_list;
    QPointer<QPlainTextEdit> m_detail;
    QPointer<VLSearchController> m_searchController;
    std::shared_ptr<VLServiceActivitySearchScopeConfiguration> m_searchScopeConfiguration;
    QString m_serviceAccountFilter;
    QPointer<QPushButton> m_clearButton;
    bool m_needsReload = true;
    ObserverToken m_updateObserver;
    ObserverToken m_progressObserver;
};
