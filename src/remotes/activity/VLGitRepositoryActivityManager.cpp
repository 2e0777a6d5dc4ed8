/*
 * Keeps the runs in two containers at once: a list that holds the order of arrival and a hash that
 * finds a run by its identifier. Both share the same objects, so a run added to or dropped from
 * one has to be added to or dropped from the other. Snapshots and progress find their run through
 * the hash and change it in place before the notification is posted, so observers read the new
 * state.
 */
#include "VLGitRepositoryActivityManager.h"

#include "VLGitNotificationManager.h"

#include "Assert.h"

namespace {

void postDidUpdate()
{
    VLGitNotificationManager::sharedManager().postRepositoryActivitiesDidUpdateNotification();
}

} // namespace

VLGitRepositoryActivityManager& VLGitRepositoryActivityManager::sharedManager()
{
    static VLGitRepositoryActivityManager manager;
    return manager;
}

QList<std::shared_ptr<VLGitRepositoryActivity>>
VLGitRepositoryActivityManager::activitiesWithIdentifiers(const QStringList& identifiers) const
{
    VL_ASSERT_MAIN_THREAD();
    QList<std::shared_ptr<VLGitRepositoryActivity>> found;
    // The hash yields a null pointer for an unknown identifier. One listed twice yields its run
    // twice.
    for (const QString& identifier : identifiers)
        if (const auto activity = m_activitiesByIdentifier.value(identifier))
            found.append(activity);
    return found;
}

void VLGitRepositoryActivityManager::createOrUpdateRepositoryActivityWithRepositoryActivityInfo(
    const VLGitRepositoryActivityInfo& info)
{
    VL_ASSERT_MAIN_THREAD();
    auto activity = m_activitiesByIdentifier.value(info.identifier);
    if (!activity) {
        activity = std::make_shared<VLGitRepositoryActivity>(info.identifier);
        m_activities.append(activity);
        m_activitiesByIdentifier.insert(info.identifier, activity);
        // The new run is already appended, so a full list is at 101 here and falls back to 100.
        // The pointer returned by takeFirst lives to the end of the statement, which keeps the
        // identifier reference valid while the hash drops its own.
        if (m_activities.size() > MaximumActivityCount)
            m_activitiesByIdentifier.remove(m_activities.takeFirst()->identifier());
    }
    activity->updateWithInfo(info);
    postDidUpdate();
}

void VLGitRepositoryActivityManager::finishRepositoryActivityWithRepositoryActivityInfo(
    const VLGitRepositoryActivityInfo& info)
{
    VL_ASSERT_MAIN_THREAD();
    if (const auto activity = m_activitiesByIdentifier.value(info.identifier))
        activity->updateWithInfo(info);
    postDidUpdate();
}

void VLGitRepositoryActivityManager::updateProgress(const VLProgress& progress, const QString& identifier)
{
    VL_ASSERT_MAIN_THREAD();
    const auto activity = m_activitiesByIdentifier.value(identifier);
    if (!activity)
        return;
    activity->updateProgress(progress);
    // Runs are of a repository; one without cannot be named in the notification.
    if (!activity->info().repositoryID.isNull())
        VLGitNotificationManager::sharedManager()
            .postRepositoryActivitiesDidUpdateProgressNotificationWithWithRepositoryID(
                activity->info().repositoryID);
}

void VLGitRepositoryActivityManager::removeRepositoryActivities(
    const QList<std::shared_ptr<VLGitRepositoryActivity>>& activities)
{
    VL_ASSERT_MAIN_THREAD();
    for (const auto& activity : activities) {
        m_activities.removeOne(activity);
        m_activitiesByIdentifier.remove(activity->identifier());
    }
    postDidUpdate();
}

void VLGitRepositoryActivityManager::removeAllRepositoryActivities()
{
    removeRepositoryActivities(m_activities);
}

void VLGitRepositoryActivityManager::removeFinishedRepositoryActivities()
{
    // Gathered first and removed in one call, so observers get one notification for the whole
    // batch, and get it even when nothing had finished.
    QList<std::shared_ptr<VLGitRepositoryActivity>> finished;
    for (const auto& activity : m_activities)
        if (activity->status() != VLGitRepositoryActivityStatus::Running)
            finished.append(activity);
    removeRepositoryActivities(finished);
}
