#pragma once

#include "VLServiceActivity.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>

// The service activity log: the records of service operation runs, in memory, in the order they
// were created, until the user clears them. Main thread only; every change is announced.
class VLServiceActivityManager {
public:
    static VLServiceActivityManager& sharedManager();

    QList<std::shared_ptr<VLServiceActivity>> activities() const;
    // In the order of the identifiers; those without a record are skipped.
    QList<std::shared_ptr<VLServiceActivity>> activitiesWithIdentifiers(const QStringList& identifiers) const;

    void createOrUpdateServiceActivityWithServiceActivityInfo(const VLServiceActivityInfo& info);
    // Never creates a record: a run whose record was cleared stays cleared.
    void finishServiceActivityWithServiceActivityInfo(const VLServiceActivityInfo& info);
    void updateProgress(const VLProgress& progress, const QString& identifier);

    void removeServiceActivities(const QList<std::shared_ptr<VLServiceActivity>>& activities);
    void removeAllServiceActivities();
    // Running records stay.
    void removeFinishedServiceActivities();

    // A running pull-request load of the repository (by the service's repository ID).
    bool hasActiveUpdatePullRequestsActivityForServiceRepository(const QString& repositoryID) const;

private:
    VLServiceActivityManager() = default;
    std::shared_ptr<VLServiceActivity> activityWithIdentifier(const QString& identifier) const;
    void removeActivitiesWhere(const std::function<bool(const VLServiceActivity&)>& predicate);

    QList<std::shared_ptr<VLServiceActivity>> m_allActivities;
    // Weak: an entry goes with its record.
    QHash<QString, std::weak_ptr<VLServiceActivity>> m_activityLookupTable;
};
