/*
 * Asks the clone manager to cancel each activity's clone by its UUID, then finishes the action;
 * the activities' own state is not changed here.
 */
#include "VLGitCancelCloneActivitiesAction.h"

#include "VLGitCloneActivity.h"
#include "VLGitCloneManager.h"

VLGitCancelCloneActivitiesAction::VLGitCancelCloneActivitiesAction(
    QList<std::shared_ptr<VLGitCloneActivity>> cloneActivities)
    : m_cloneActivities(std::move(cloneActivities))
{
}

void VLGitCancelCloneActivitiesAction::main()
{
    const VLGitCloneManager cloneManager;
    for (const auto& activity : m_cloneActivities)
        cloneManager.cancelCloneWithUUID(activity->uuid());
    actionDidFinish();
}
