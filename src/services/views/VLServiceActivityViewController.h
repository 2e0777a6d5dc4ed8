#pragma once

#include "VLActivityListViewController.h"
#include "VLSearchControllerDelegate.h"

#include <QPointer>
#include <memory>

class VLServiceActivity;
class Error;
class VLServiceActivityManager;
class VLServiceActivitySearchScopeConfiguration;
class VLSearchController;

// The runs of hosting-service operations: running ones first, then waiting, failed, succeeded and
// cancelled, the most recently finished first within each; each row its name, account, status and
// time. The window's search keeps the runs of the accounts whose user name holds the text typed; the
// selected run's name, account, time, parameters, error and output show below.
class VLServiceActivityViewController : public VLActivityListViewController,
                                        public VLSearchControllerDelegate {
    Q_OBJECT
public:
    explicit VLServiceActivityViewController(VLServiceActivityManager& manager, QObject* parent = nullptr);
    ~VLServiceActivityViewController() override;

    // The search field's controller, not owned; the page's scope is registered with it.
    void setSearchController(VLSearchController* searchController);
    const std::shared_ptr<VLServiceActivitySearchScopeConfiguration>& searchScopeConfiguration() const
    {
        return m_searchScopeConfiguration;
    }
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;
    static QString contentForServiceActivity(const VLServiceActivity& activity);

protected:
    QList<Row> listedRows() const override;
    QString detailOfActivity(const void* activity) const override;
    void removeFinishedActivities() override;

private:
    // The description, "Error Code:" and "Error Reason:" lines of one error.
    static QString errorBlock(const Error& error);

    VLServiceActivityManager& m_manager;
    QPointer<VLSearchController> m_searchController;
    std::shared_ptr<VLServiceActivitySearchScopeConfiguration> m_searchScopeConfiguration;
    QString m_serviceAccountFilter;
};
