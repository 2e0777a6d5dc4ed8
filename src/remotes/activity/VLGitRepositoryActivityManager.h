#pragma once

#include "VLGitRepositoryActivity.h"

#include <QHash>
#include <QList>
#include <memory>

// The log of the runs of repository operations other than remote ones, of every repository: in
// memory only, empty at every start, the 100 most recently recorded runs, oldest first. Each
// change posts "VLGitRepositoryActivitiesDidUpdateNotification", each progress update
// "VLGitRepositoryActivitiesDidUpdateProgressNotification" with the run's repository. Main thread
// only.
class VLGitRepositoryActivityManager {
public:
    static constexpr qsizetype MaximumActivityCount = 100;

    static VLGitRepositoryActivityManager& sharedManager();

    QList<std::shared_ptr<VLGitRepositoryActivity>> activities() const { return m_activities; }
    // In the order of the identifiers; unknown ones are skipped.
    QList<std::shared_ptr<VLGitRepositoryActivity>>
    activitiesWithIdentifiers(const QStringList& identifiers) const;

    // A new run, or the run of that identifier updated; a 101st run drops the oldest.
    void createOrUpdateRepositoryActivityWithRepositoryActivityInfo(const VLGitRepositoryActivityInfo& info);
    // Only a run the log still holds; the notification is posted anyway.
    void finishRepositoryActivityWithRepositoryActivityInfo(const VLGitRepositoryActivityInfo& info);
    // Nothing for an identifier the log does not hold.
    void updateProgress(const VLProgress& progress, const QString& identifier);

    void removeRepositoryActivities(const QList<std::shared_ptr<VLGitRepositoryActivity>>& activities);
    void removeAllRepositoryActivities();
    // Every run that is not running: failed and cancelled ones go too.
    void removeFinishedRepositoryActivities();

private:
    QList<std::shared_ptr<VLGitRepositoryActivity>> m_activities;
    QHash<QString, std::shared_ptr<VLGitRepositoryActivity>> m_activitiesByIdentifier;
};
