#pragma once

#include "NotificationCenter.h"
#include "VLGitCloneActivity.h"
#include "VLGitCloneActivityInfo.h"
#include "VLProgress.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

class ManagedObjectContext;
class VLUpdateChangeset;

// The clone activities and their only writer. Records live in a main-queue context of their own,
// so that a failed save rolls back nothing but the activities (the failure is logged); its saves
// are merged into the main context, where repositories answer whether they are being cloned. The
// live progress is kept in memory by identifier. Main thread only.
class VLGitCloneActivityManager {
public:
    using Clock = std::function<QDateTime()>;

    // The manager on the main context's store; made anew when the main context is another one
    // than at the last call (a test's). Only while a store is open.
    static VLGitCloneActivityManager& mainManager();
    // On the store of the context, merging into it; for tests.
    explicit VLGitCloneActivityManager(const std::shared_ptr<ManagedObjectContext>& storeContext);
    ~VLGitCloneActivityManager();

    const std::shared_ptr<ManagedObjectContext>& context() const { return m_context; }
    // None: the system's clock.
    void setClock(Clock clock);

    qsizetype cloneActivitiesCount() const;
    std::shared_ptr<VLGitCloneActivity> cloneActivityWithUUID(const QString& uuid) const;
    // Newest first.
    QList<std::shared_ptr<VLGitCloneActivity>> allCloneActivities() const;
    QList<std::shared_ptr<VLGitCloneActivity>> allActiveCloneActivities() const;
    // Compared by the stored absolute string, exactly.
    QList<std::shared_ptr<VLGitCloneActivity>>
    allActiveCloneActivitiesForDestinationURL(const QUrl& url) const;

    // Status 1 with a new, empty progress; the record at the destination becomes its repository.
    void createOrUpdateCloneActivity(const VLGitCloneActivityInfo& info);
    // Nothing for an identifier without record. Nothing is stored.
    void updateProgress(const VLProgress& progress, const QString& uuid);
    // The message: a failed clone's reason, git's warnings of a finished one, none for a cancelled one.
    void finishCloneActivity(const QString& uuid, VLGitCloneActivityStatus status,
                             const QString& errorMessage, const QString& output);
    // Active records become cancelled (their operation is gone); others stay.
    void resetCloneActivitiesWithIDs(const QList<ObjectID>& objectIDs);
    void removeCloneActivitiesWithIDs(const QList<ObjectID>& objectIDs);
    void removeAllCloneActivities();
    // Only the finished ones: failed, cancelled and active records stay.
    void removeAllFinishedCloneActivities();

    std::optional<VLProgress> currentProgress(const QString& uuid) const;

private:
    void saveAndNotify(const VLUpdateChangeset& changeset);

    const std::shared_ptr<ManagedObjectContext> m_context;
    ObserverToken m_mergeObserver;
    Clock m_clock = [] { return QDateTime::currentDateTimeUtc(); };
    QHash<QString, VLProgress> m_progress;
};
