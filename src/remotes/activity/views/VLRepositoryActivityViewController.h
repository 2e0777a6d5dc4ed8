#pragma once

#include "VLActivityListViewController.h"
#include "VLActivityRepositorySearch.h"
#include "VLSearchControllerDelegate.h"

class VLGitRepositoryActivity;
class VLGitRepositoryActivityManager;

// The runs of repository operations other than remote ones (checkouts, commits, reloads…) of every
// repository: running ones first, then failed, finished and cancelled, the most recently finished
// first within each; each row its name, repository and time. The window's search keeps the runs of
// one repository or those whose name holds the text; the selected run's name, time, parameters,
// error and output show below.
class VLRepositoryActivityViewController : public VLActivityListViewController,
                                           public VLSearchControllerDelegate {
    Q_OBJECT
public:
    explicit VLRepositoryActivityViewController(VLGitRepositoryActivityManager& manager,
                                                QObject* parent = nullptr);
    ~VLRepositoryActivityViewController() override;

    // The search field's controller, not owned; the page's scope is registered with it.
    void setSearchController(VLSearchController* searchController);
    const std::shared_ptr<VLSearchScopeConfiguration>& searchScopeConfiguration() const
    {
        return m_search.searchScopeConfiguration();
    }
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;
    // The detail of a run: "Name: …", "Time Elapsed: … sec", its parameters, error and output.
    static QString contentForRepositoryActivity(const VLGitRepositoryActivity& activity);

protected:
    QList<Row> listedRows() const override;
    QString detailOfActivity(const void* activity) const override;
    void removeFinishedActivities() override;

private:
    VLGitRepositoryActivityManager& m_manager;
    VLActivityRepositorySearch m_search;
};
