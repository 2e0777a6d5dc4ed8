#pragma once

#include "NotificationCenter.h"
#include "VLViewController.h"

#include <QPointer>
#include <QSet>
#include <memory>

class QLabel;
class QProgressBar;
class QToolButton;
class QVBoxLayout;
class VLElidingLabel;
class VLGitRemoteActivity;
class VLGitRemoteActivityManager;
class VLGitRepository;

// The foot of the sidebar: the repository's remote runs (fetch, pull, push) while they run, each
// with its title, a progress bar following git's progress, a Cancel button bound to that run and a
// line under them (git's last line; for a run that failed or was cancelled, that it did); an ended
// run leaves after two seconds. Empty, it says so (the sidebar collapses it); clicking it
// opens the activity window. Main thread only.
class VLSidebarActivityViewController : public VLViewController {
    Q_OBJECT
public:
    static constexpr int rowHeight = 65;
    static constexpr int maximumNumberOfShownRows = 3;
    static constexpr int finishedItemsTimeoutMilliseconds = 2000;

    VLSidebarActivityViewController(std::shared_ptr<VLGitRepository> repository,
                                    VLGitRemoteActivityManager& manager, QObject* parent = nullptr);
    // The log the sidebars list: the shared one unless another is set (a test's, on its own store).
    static VLGitRemoteActivityManager& activityManager();
    static void setActivityManager(VLGitRemoteActivityManager* manager);
    ~VLSidebarActivityViewController() override;

    // Some run is listed.
    bool isActive() const { return !m_rows.isEmpty(); }
    int currentHeight() const;
    // The titles of the listed runs ("Fetching origin"), as shown.
    QStringList shownTitles() const;
    void reloadActivities();

Q_SIGNALS:
    void activitiesDidReload();

protected:
    QWidget* loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QString uuid;
        QPointer<QWidget> view;
        QPointer<VLElidingLabel> title;
        QPointer<QProgressBar> progress;
        QPointer<QToolButton> cancelButton;
        QPointer<VLElidingLabel> summary;
    };
    void showEnd(const Row& row, const VLGitRemoteActivity& activity) const;
    void updateProgress();
    void cancelActivity(const QString& uuid);

    std::shared_ptr<VLGitRepository> m_repository;
    VLGitRemoteActivityManager& m_manager;
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_emptyLabel = nullptr;
    QList<Row> m_rows;
    // Ended runs listed until their timeout, and those whose timeout passed.
    QSet<QString> m_lingeringUUIDs;
    QSet<QString> m_dismissedUUIDs;
    ObserverToken m_updateObserver;
    ObserverToken m_progressObserver;
};
