/*
 * Compares the active activities with the running clone operations by UUID and resets those
 * without a match in a single call, which is left out when there are none.
 */
#include "VLGitCleanUpActiveCloneActivitiesAction.h"

#include "VLGitCloneActivityManager.h"
#include "VLGitCloneManager.h"

void VLGitCleanUpActiveCloneActivitiesAction::main()
{
    VLGitCloneActivityManager& activities = VLGitCloneActivityManager::mainManager();
    const QStringList running = VLGitCloneManager().allCloneOperationUUIDs();
    QList<ObjectID> orphans;
    for (const auto& activity : activities.allActiveCloneActivities())
        if (!running.contains(activity->uuid()))
            orphans.append(activity->objectID());
    if (!orphans.isEmpty())
        activities.resetCloneActivitiesWithIDs(orphans);
    actionDidFinish();
}
