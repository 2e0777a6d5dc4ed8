#pragma once

#include "VLActivityListViewController.h"
#include "VLActivityRepositorySearch.h"
#include "VLSearchControllerDelegate.h"

#include <memory>

class VLGitRemoteActivity;
class VLGitRemoteActivityManager;

// The remote runs of every repository, running ones first, newest first: each row its title
// ("Fetching origin", "Pushed origin refs/heads/main", "… failed"), repository and date ("In
// Progress…" while it runs, with a bar of its progress and the last line git drew as its status);
// failed rows stand out. The selected run's output below, followed to its end as git draws its
// progress unless the user scrolled away. The window's search keeps the runs of one repository (a
// suggested one, or those whose names hold the typed characters in order) or those whose output
// holds the text. Cancel stops the selected running runs; Remove takes the selected ended ones off
// the log and Delete does both; Clear removes every ended run.
class VLRemoteActivityViewController : public VLActivityListViewController,
                                       public VLSearchControllerDelegate {
    Q_OBJECT
public:
    explicit VLRemoteActivityViewController(VLGitRemoteActivityManager& manager, QObject* parent = nullptr);
    ~VLRemoteActivityViewController() override;

    // The search field's controller, not owned; the page's scope is registered with it.
    void setSearchController(VLSearchController* searchController);
    const std::shared_ptr<VLSearchScopeConfiguration>& searchScopeConfiguration() const
    {
        return m_search.searchScopeConfiguration();
    }
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;
    void cancelSelectedActivities();
    void removeSelectedActivities();
    // Delete on the list: a running run is cancelled, an ended one removed.
    void deleteSelectedActivities();

protected:
    QList<Row> listedRows() const override;
    // The output of a run, or what stands for it: "Loading..." while a run has none, "Finished",
    // "Error", and a cancelled run's title.
    QString detailOfActivity(const void* activity) const override;
    void removeFinishedActivities() override;
    // The running rows get their bars.
    void rowsDidLoad() override;
    void activitiesDidProgress() override;
    void updateButtons() override;
    QWidget* loadView() override;

private:
    static constexpr int RepositoryColumn = 1;
    static constexpr int StartedColumn = 2;
    static constexpr int ProgressColumn = 3;
    static constexpr int StatusColumn = 4;
    static constexpr int ProgressBarSteps = 1000;

    // The running rows' bars take their run's progress, their status its last line.
    void updateRunningRows();

    VLGitRemoteActivityManager& m_manager;
    VLActivityRepositorySearch m_search;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_removeButton;
    ObserverToken m_bookmarksObserver;
};
