/*
 * Runs the two clean-up actions through the shared action manager, the one for expired activities
 * also from a repeating timer. The timer starts with the controller, so the first call of
 * sharedController() sets it going.
 */
#include "VLGitCloneActivitiesCleanUpController.h"

#include "VLActionManager.h"
#include "VLGitCleanUpActiveCloneActivitiesAction.h"
#include "VLGitCleanUpExpiredCloneActivitiesAction.h"

VLGitCloneActivitiesCleanUpController& VLGitCloneActivitiesCleanUpController::sharedController()
{
    // Created once and never deleted, so the timer is not torn down among the static objects at
    // exit.
    static VLGitCloneActivitiesCleanUpController* controller = new VLGitCloneActivitiesCleanUpController;
    return *controller;
}

VLGitCloneActivitiesCleanUpController::VLGitCloneActivitiesCleanUpController()
{
    connect(&m_cleanUpTimer, &QTimer::timeout, this,
            &VLGitCloneActivitiesCleanUpController::cleanUpExpiredCloneActivities);
    updateTimerWithCleanUpInterval(m_cleanUpIntervalInSeconds);
}

void VLGitCloneActivitiesCleanUpController::cleanUpActiveCloneActivities()
{
    VLActionManager::sharedManager().performAction(
        std::make_shared<VLGitCleanUpActiveCloneActivitiesAction>());
}

void VLGitCloneActivitiesCleanUpController::cleanUpExpiredCloneActivities()
{
    VLActionManager::sharedManager().performAction(
        std::make_shared<VLGitCleanUpExpiredCloneActivitiesAction>());
}

void VLGitCloneActivitiesCleanUpController::updateTimerWithCleanUpInterval(double seconds)
{
    m_cleanUpIntervalInSeconds = seconds;
    // QTimer counts in milliseconds: 300.0 seconds become 300000. Starting a running timer begins
    // a full new interval.
    m_cleanUpTimer.start(int(seconds * 1000));
}
