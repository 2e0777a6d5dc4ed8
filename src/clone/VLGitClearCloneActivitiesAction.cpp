/*
 * Has the main manager remove the finished activities, then ends the action.
 */
#include "VLGitClearCloneActivitiesAction.h"

#include "VLGitCloneActivityManager.h"

void VLGitClearCloneActivitiesAction::main()
{
    VLGitCloneActivityManager::mainManager().removeAllFinishedCloneActivities();
    actionDidFinish();
}
