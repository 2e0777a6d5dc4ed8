#pragma once

#include "NotificationCenter.h"
#include "VLViewController.h"

#include <QPointer>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class VLGitRemoteActivity;
class VLGitRemoteActivityManager;

// The remote runs of every repository, running ones first, newest first: each row its title
// ("Fetching origin", "Pushed origin refs/heads/main", "… failed"), repository and date; the
// selected run's output below, followed as git draws its progress. The filter keeps the runs
// whose repository's name or output holds its text. Cancel stops the selected running runs; Remove
// takes the selected ended ones off the log and Delete does both; Clear removes every ended run.
class VLRemoteActivityViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLRemoteActivityViewController(VLGitRemoteActivityManager& manager, QObject* parent = nullptr);
    ~VLRemoteActivityViewController() override;

    QTreeWidget* activityList() const;
    QPlainTextEdit* detailView() const;
    void reloadActivities();
    QLineEdit* filterField() const;
    void cancelSelectedActivities();
    void removeSelectedActivities();
    // Delete on the list: a running run is cancelled, an ended one removed.
    void deleteSelectedActivities();
    void clearFinishedActivities();

protected:
    QWidget* loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<std::shared_ptr<VLGitRemoteActivity>> selectedActivities() const;
    void updateDetail();
    void updateButtons();

    VLGitRemoteActivityManager& m_manager;
    QList<std::shared_ptr<VLGitRemoteActivity>> m_activities;
    QPointer<QTreeWidget> m_list;
    QPointer<QPlainTextEdit> m_detail;
    QPointer<QLineEdit> m_filter;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_removeButton;
    QPointer<QPushButton> m_clearButton;
    ObserverToken m_updateObserver;
    ObserverToken m_progressObserver;
};
