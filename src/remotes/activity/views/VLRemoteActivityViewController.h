#pragma once

#include "NotificationCenter.h"
#include "VLViewController.h"

#include <QPointer>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class VLGitRemoteActivity;
class VLGitRemoteActivityManager;

// The remote runs of every repository, running ones first, newest first: each row its title
// ("Fetching origin", "Pushed origin refs/heads/main", "… failed"), repository and date; the
// selected run's output below, followed as git draws its progress. Cancel stops the selected
// running runs; Clear removes the ended ones.
class VLRemoteActivityViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLRemoteActivityViewController(VLGitRemoteActivityManager& manager, QObject* parent = nullptr);
    ~VLRemoteActivityViewController() override;

    QTreeWidget* activityList() const;
    QPlainTextEdit* detailView() const;
    void reloadActivities();
    void cancelSelectedActivities();
    void clearFinishedActivities();

protected:
    QWidget* loadView() override;

private:
    QList<std::shared_ptr<VLGitRemoteActivity>> selectedActivities() const;
    void updateDetail();
    void updateButtons();

    VLGitRemoteActivityManager& m_manager;
    QList<std::shared_ptr<VLGitRemoteActivity>> m_activities;
    QPointer<QTreeWidget> m_list;
    QPointer<QPlainTextEdit> m_detail;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_clearButton;
    ObserverToken m_updateObserver;
    ObserverToken m_progressObserver;
};
