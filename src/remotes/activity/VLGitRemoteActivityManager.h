#pragma once

#include "VLGitRemoteActivityInfo.h"
#include "VLProgress.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class ManagedObjectContext;
class VLUpdateChangeset;

// The log of remote runs and its only writer. Records live in a main-queue context of the log's
// own, so that a failed save rolls back nothing but the log (the failure is logged). Progress is
// kept in memory by run identifier, at most one update per run every 0.3 s: the latest dropped
// update is applied when its window ends, so the last drawing of git's meter always shows. Errors
// of failed runs are kept in memory too; stored output has secrets redacted. An unattended run that
// fails as the remote's last run did is folded into that run's row, which counts the repeats.
// Main thread only.
class VLGitRemoteActivityManager {
public:
    using Clock = std::function<QDateTime()>;
    static constexpr qint64 ProgressIntervalMilliseconds = 300;

    // On the main context's store, also after the store was opened anew (a new main context).
    static VLGitRemoteActivityManager& sharedManager();
    // On the store's coordinator of the context, for good; for tests and actions of their own.
    explicit VLGitRemoteActivityManager(const std::shared_ptr<ManagedObjectContext>& storeContext);
    ~VLGitRemoteActivityManager();

    const std::shared_ptr<ManagedObjectContext>& context() const;
    void setClock(Clock clock) { m_clock = std::move(clock); }

    qsizetype remoteActivitiesCount() const;
    std::shared_ptr<VLGitRemoteActivity> remoteActivityWithIdentifier(const QString& identifier) const;
    // Active runs first, then failed, finished and cancelled ones, newest first within each.
    QList<std::shared_ptr<VLGitRemoteActivity>> allRemoteActivities() const;
    QList<std::shared_ptr<VLGitRemoteActivity>> allActiveRemoteActivities() const;

    void createOrUpdateRemoteActivityWithRemoteActivityInfo(const VLGitRemoteActivityInfo& info);
    // Answers whether the update was applied now (not dropped into the window's end).
    bool updateProgress(const VLProgress& progress, const QString& identifier);
    void finishRemoteActivityWithRemoteActivityInfo(const VLGitRemoteActivityInfo& info);
    // Marks the runs an earlier launch left active interrupted: Velto stopped while they went on.
    void interruptRunsOfAnEarlierLaunch();
    void removeRemoteActivitiesWithIDs(const QList<ObjectID>& objectIDs);
    void removeAllInactiveRemoteActivities();
    // Removes the records created more than seven days before the clock's now, whatever their
    // status; at start and then every five minutes once started.
    void removeExpiredRemoteActivities();
    void startRemovingExpiredRemoteActivities();

    std::optional<VLProgress> currentProgressForRemoteActivity(const QString& identifier) const;
    ErrorPtr errorForRemoteActivity(const QString& identifier) const;
    // Whether this launch's failed push of that run still got some of its refs onto the remote.
    bool isPartlyPushedRemoteActivity(const QString& identifier) const;

private:
    VLGitRemoteActivityManager(const std::shared_ptr<ManagedObjectContext>& storeContext, bool followsMainStore);
    static std::shared_ptr<ManagedObjectContext> logContextOnStoreOf(const ManagedObjectContext& storeContext);
    static QString failureTextOfError(const Error& error, bool isStop);
    static bool isPartlyPushedError(ErrorPtr error);

    struct Throttle {
        QDateTime lastAccepted;
        std::optional<VLProgress> pending;
        bool isTrailingScheduled = false;
    };

    // The earlier row of the remote an unattended run's failure repeats (the remote's last ended
    // run, unattended and failed in the same words), which then stands for both; none otherwise.
    std::shared_ptr<VLGitRemoteActivity> failureRepeatedByRun(const VLGitRemoteActivity& activity) const;
    QString failureTextOfRun(const VLGitRemoteActivity& activity) const;
    void applyProgress(const VLProgress& progress, const QString& identifier);
    void applyPendingProgress(const QString& identifier);
    // Saves and posts the did-update notification; on failure rolls the log back and logs why.
    void saveAndNotify(const VLUpdateChangeset& changeset, const ObjectID& repositoryID);
    static ObjectID repositoryIDOfRecord(const VLGitRemoteActivity& activity);

    mutable std::shared_ptr<ManagedObjectContext> m_context;
    const bool m_followsMainStore;
    Clock m_clock = [] { return QDateTime::currentDateTimeUtc(); };
    QHash<QString, Throttle> m_throttles;
    // The context of the trailing-progress timers: they die with the manager instead of firing into it.
    QObject m_timerContext;
    QTimer m_expiryTimer;
    QHash<QString, VLProgress> m_progress;
    QHash<QString, ErrorPtr> m_errors;
};
