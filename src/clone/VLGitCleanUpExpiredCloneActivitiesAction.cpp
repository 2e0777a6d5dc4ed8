/*
 * Collects the ended activities older than the limit and removes them in one call.
 */
#include "VLGitCleanUpExpiredCloneActivitiesAction.h"

#include "VLGitCloneActivityManager.h"

// Without a clock the current UTC time is used.
VLGitCleanUpExpiredCloneActivitiesAction::VLGitCleanUpExpiredCloneActivitiesAction(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

void VLGitCleanUpExpiredCloneActivitiesAction::main()
{
    VLGitCloneActivityManager& activities = VLGitCloneActivityManager::mainManager();
    // At noon on day 10 the limit is noon on day 3; an activity created exactly then stays.
    const QDateTime limit = m_clock().addDays(-ExpiryDays);
    QList<ObjectID> expired;
    for (const auto& activity : activities.allCloneActivities())
        if (!activity->isActive() && activity->creationDate() < limit)
            expired.append(activity->objectID());
    if (!expired.isEmpty())
        activities.removeCloneActivitiesWithIDs(expired);
    actionDidFinish();
}
