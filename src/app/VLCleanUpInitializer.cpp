#include "VLCleanUpInitializer.h"

#include "ManagedObjectContext.h"
#include "VLBackupManager.h"
#include "VLGitCloneActivitiesCleanUpController.h"

bool VLCleanUpInitializer::initialize(ErrorPtr*)
{
    // Without a store (another process holds it) there is nothing to tidy.
    if (!ManagedObjectContext::mainContext())
        return true;
    VLGitCloneActivitiesCleanUpController::sharedController().cleanUpActiveCloneActivities();
    VLBackupManager::sharedManager().removeAllBackups();
    return true;
}
