#pragma once

#include "NotificationCenter.h"
#include "VLSearchControllerDelegate.h"
#include "VLViewController.h"

#include <QUrl>

#include <QPointer>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class VLGitRemoteActivity;
class VLGitRemoteActivityManager;
class VLRemoteActivitySearchScopeConfiguration;
class VLSearchController;

// The remote runs of every repository, running ones first, newest first: each row its title
// ("Fetching origin", "Pushed origin refs/heads/main", "… failed"), repository and date ("In
// Progress…" while it runs, with a bar of its progress and the last line git drew as its status);
// failed rows stand out. The
// selected run's output below, followed to its end as git draws its progress unless the user
// scrolled away. The window's search keeps the
// runs of one repository (a suggested one, or those whose names hold the typed characters in
// order) or those whose output holds the text. Cancel stops the selected running runs; Remove
// takes the selected ended ones off the log and Delete does both; Clear removes every ended run.
class VLRemoteActivityViewController : public VLViewController, public VLSearchControllerDelegate {
    Q_OBJECT
public:
    explicit VLRemoteActivityViewController(VLGitRemoteActivityManager& manager, QObject* parent = nullptr);
    ~VLRemoteActivityViewController() override;

    QTreeWidget* activityList() const;
    QPlainTextEdit* detailView() const;
    void reloadActivities();
    // The search field's controller, not owned; the page's scope is registered with it.
    void setSearchController(VLSearchController* searchController);
    const std::shared_ptr<VLRemoteActivitySearchScopeConfiguration>& searchScopeConfiguration() const
    {
        return m_searchScopeConfiguration;
    }
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;
    void cancelSelectedActivities();
    void removeSelectedActivities();
    // Delete on the list: a running run is cancelled, an ended one removed.
    void deleteSelectedActivities();
    void clearFinishedActivities();

protected:
    QWidget* loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int StartedColumn = 2;
    static constexpr int ProgressColumn = 3;
    static constexpr int StatusColumn = 4;
    static constexpr int ProgressBarSteps = 1000;

    QList<std::shared_ptr<VLGitRemoteActivity>> selectedActivities() const;
    void updateDetail();
    // The output of a run, or what stands for it: "Loading..." while a run has none, "Finished",
    // "Error", and a cancelled run's title.
    QString detailText(const VLGitRemoteActivity& activity) const;
    // The running rows' bars take their run's progress, their status its last line.
    void updateRunningRows();
    void updateButtons();

    VLGitRemoteActivityManager& m_manager;
    QList<std::shared_ptr<VLGitRemoteActivity>> m_activities;
    QPointer<QTreeWidget> m_list;
    QPointer<QPlainTextEdit> m_detail;
    // What the detail shows, kept so that each progress compares with it instead of reading the
    // whole document back (5 MB of output read back at each update took seconds).
    QString m_shownDetail;
    QString m_shownIdentifier;
    // False once the user moved the detail's scroller away from the end.
    bool m_followsOutput = true;
    bool m_isReloading = false;
    QPointer<VLSearchController> m_searchController;
    std::shared_ptr<VLRemoteActivitySearchScopeConfiguration> m_searchScopeConfiguration;
    QUrl m_repositoryFilter;
    QString m_repositoryPattern;
    QString m_outputFilter;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_removeButton;
    QPointer<QPushButton> m_clearButton;
    ObserverToken m_updateObserver;
    ObserverToken m_progressObserver;
};
