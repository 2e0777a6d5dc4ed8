#pragma once

#include "NotificationCenter.h"
#include "VLViewController.h"

#include <QPointer>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class VLGitRepositoryActivity;
class VLGitRepositoryActivityManager;

// The runs of repository operations other than remote ones (checkouts, commits, reloads…) of every
// repository: running ones first, then failed, finished and cancelled, the most recently finished
// first within each; each row its name, repository and time. A filter keeps the runs whose name
// holds the text typed; the selected run's name, time, parameters, error and output show below.
// Clear removes every run that is not running. Follows the log only while shown.
class VLRepositoryActivityViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLRepositoryActivityViewController(VLGitRepositoryActivityManager& manager,
                                                QObject* parent = nullptr);
    ~VLRepositoryActivityViewController() override;

    QTreeWidget* activityList() const;
    QPlainTextEdit* detailView() const;
    QLineEdit* filterField() const;
    void reloadActivities();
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
    QPointer<QLineEdit> m_filter;
    QPointer<QPushButton> m_clearButton;
    bool m_needsReload = true;
    ObserverToken m_updateObserver;
    ObserverToken m_progressObserver;
};
