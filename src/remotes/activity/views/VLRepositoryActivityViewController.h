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
class VLGitRepositoryActivity;
class VLGitRepositoryActivityManager;
class VLRepositoryActivitySearchScopeConfiguration;
class VLSearchController;

// The runs of repository operations other than remote ones (checkouts, commits, reloads…) of every
// repository: running ones first, then failed, finished and cancelled, the most recently finished
// first within each; each row its name, repository and time. The window's search keeps the runs of
// one repository or those whose name holds the text; the selected run's name, time, parameters,
// error and output show below. Clear removes every run that is not running. Follows the log only
// while shown.
class VLRepositoryActivityViewController : public VLViewController, public VLSearchControllerDelegate {
    Q_OBJECT
public:
    explicit VLRepositoryActivityViewController(VLGitRepositoryActivityManager& manager,
                                                QObject* parent = nullptr);
    ~VLRepositoryActivityViewController() override;

    QTreeWidget* activityList() const;
    QPlainTextEdit* detailView() const;
    void reloadActivities();
    // The search field's controller, not owned; the page's scope is registered with it.
    void setSearchController(VLSearchController* searchController);
    const std::shared_ptr<VLRepositoryActivitySearchScopeConfiguration>& searchScopeConfiguration() const
    {
        return m_searchScopeConfiguration;
    }
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;
    void clearFinishedActivities();
    // The detail of a run: "Name: …", "Time Elapsed: … sec", its parameters, error and output.
    static QString contentForRepositoryActivity(const VLGitRepositoryActivity& activity);

protected:
    QWidget* loadView() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;

private:
    std::shared_ptr<VLGitRepositoryActivity> selectedActivity() const;
    void updateDetail();

    VLGitRepositoryActivityManager& m_manager;
    QList<std::shared_ptr<VLGitRepositoryActivity>> m_activities;
    QPointer<QTreeWidget> m_list;
    QPointer<QPlainTextEdit> m_detail;
    QPointer<VLSearchController> m_searchController;
    std::shared_ptr<VLRepositoryActivitySearchScopeConfiguration> m_searchScopeConfiguration;
    QUrl m_repositoryFilter;
    QString m_repositoryPattern;
    QString m_titleFilter;
    QPointer<QPushButton> m_clearButton;
    bool m_needsReload = true;
    ObserverToken m_updateObserver;
    ObserverToken m_progressObserver;
};
