#include "VLGitRemoveCloneActivitiesAction.h"

#include "VLGitCloneActivityManager.h"

VLGitRemoveCloneActivitiesAction::VLGitRemoveCloneActivitiesAction(
    QList<std::shared_ptr<VLGitCloneActivity>> cloneActivities)
    : m_cloneActivities(std::move(cloneActivities))
{
}

void VLGitRemoveCloneActivitiesAction::main()
{
    QList<ObjectID> objectIDs;
    for (const auto& activity : m_cloneActivities)
        objectIDs.append(activity->objectID());
    VLGitCloneActivityManager::mainManager().removeCloneActivitiesWithIDs(objectIDs);
    actionDidFinish();
}
