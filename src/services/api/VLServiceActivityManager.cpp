/*
 * Keeps the activity records in a list that owns them, with a hash of weak pointers beside it for
 * finding one by identifier. Snapshots of operations come in and either create a record or update
 * the one with the same identifier; progress only reaches records that exist. The removals share
 * one helper, which keeps list and hash in step. Changes end with a notification, and progress has
 * one of its own.
 */
#include "VLServiceActivityManager.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLServiceNotificationManager.h"

VLServiceActivityManager& VLServiceActivityManager::sharedManager()
{
    static VLServiceActivityManager manager;
    return manager;
}

// The list returned is a copy, so later removals don't alter it, but its records are the live,
// shared ones.
QList<std::shared_ptr<VLServiceActivity>> VLServiceActivityManager::activities() const
{
    VL_ASSERT_MAIN_THREAD();
    return m_allActivities;
}

QList<std::shared_ptr<VLServiceActivity>>
VLServiceActivityManager::activitiesWithIdentifiers(const QStringList& identifiers) const
{
    VL_ASSERT_MAIN_THREAD();
    QList<std::shared_ptr<VLServiceActivity>> found;
    // An identifier given twice yields its record twice.
    for (const QString& identifier : identifiers)
        if (auto activity = activityWithIdentifier(identifier))
            found.append(std::move(activity));
    return found;
}

std::shared_ptr<VLServiceActivity>
VLServiceActivityManager::activityWithIdentifier(const QString& identifier) const
{
    // An unknown identifier gives an empty weak pointer, whose lock is null, so callers need only
    // one check.
    return m_activityLookupTable.value(identifier).lock();
}

void VLServiceActivityManager::createOrUpdateServiceActivityWithServiceActivityInfo(
    const VLServiceActivityInfo& info)
{
    VL_ASSERT_MAIN_THREAD();
    auto activity = activityWithIdentifier(info.identifier);
    // A record removed while its run goes on is made anew, at the end of the list, if another
    // snapshot comes through here.
    if (!activity) {
        activity = std::make_shared<VLServiceActivity>(info.identifier);
        // The list holds the owning pointer; the hash entry alone would not keep the record alive.
        m_allActivities.append(activity);
        m_activityLookupTable.insert(info.identifier, activity);
    }
    activity->updateWithServiceActivityInfo(info);
    VLServiceNotificationManager::sharedManager().postServiceActivitiesDidUpdateNotification();
}

void VLServiceActivityManager::finishServiceActivityWithServiceActivityInfo(const VLServiceActivityInfo& info)
{
    VL_ASSERT_MAIN_THREAD();
    if (const auto activity = activityWithIdentifier(info.identifier))
        activity->updateWithServiceActivityInfo(info);
    // Posted even when no record matched.
    VLServiceNotificationManager::sharedManager().postServiceActivitiesDidUpdateNotification();
}

void VLServiceActivityManager::updateProgress(const VLProgress& progress, const QString& identifier)
{
    VL_ASSERT_MAIN_THREAD();
    const auto activity = activityWithIdentifier(identifier);
    if (!activity)
        return;
    activity->updateProgress(progress);
    VLServiceNotificationManager::sharedManager().postServiceActivitiesDidUpdateProgressNotification();
}

void VLServiceActivityManager::removeActivitiesWhere(
    const std::function<bool(const VLServiceActivity&)>& predicate)
{
    VL_ASSERT_MAIN_THREAD();
    m_allActivities.removeIf([&](const std::shared_ptr<VLServiceActivity>& activity) {
        if (!predicate(*activity))
            return false;
        // The entry goes while the record is still alive to give its identifier; the list drops
        // its pointer only after true is returned.
        m_activityLookupTable.remove(activity->identifier());
        return true;
    });
    VLServiceNotificationManager::sharedManager().postServiceActivitiesDidUpdateNotification();
}

void VLServiceActivityManager::removeServiceActivities(
    const QList<std::shared_ptr<VLServiceActivity>>& activities)
{
    removeActivitiesWhere([&](const VLServiceActivity& activity) {
        // Matched by object, not by identifier: a newer record under the same identifier is not
        // removed.
        return std::any_of(activities.begin(), activities.end(),
                           [&](const auto& removed) { return removed.get() == &activity; });
    });
}

void VLServiceActivityManager::removeAllServiceActivities()
{
    removeActivitiesWhere([](const VLServiceActivity&) { return true; });
}

void VLServiceActivityManager::removeFinishedServiceActivities()
{
    removeActivitiesWhere([](const VLServiceActivity& activity) { return !activity.isRunning(); });
}

bool VLServiceActivityManager::hasActiveUpdatePullRequestsActivityForServiceRepository(
    const QString& repositoryID) const
{
    VL_ASSERT_MAIN_THREAD();
    // The three conditions must hold for one and the same record; an empty log gives false.
    return std::any_of(m_allActivities.begin(), m_allActivities.end(), [&](const auto& activity) {
        return activity->isRunning() && activity->isUpdatePullRequestsActivity() &&
               activity->serviceRepositoryIdentifier() == repositoryID;
    });
}
