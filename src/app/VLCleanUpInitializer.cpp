#include "VLCleanUpInitializer.h"

#include "ManagedObjectContext.h"
#include "VLBackupManager.h"
#include "VLGitCloneActivitiesCleanUpController.h"
#include "VLServiceCleanUpController.h"

bool VLCleanUpInitializer::initialize(ErrorPtr*)
{
    // Without a store (another process holds it) there is nothing to tidy.
    if (!ManagedObjectContext::mainContext())
        return true;
    VLGitCloneActivitiesCleanUpController::sharedController().cleanUpCloneActivities();
    // The first clean-up of the service records also starts their timer.
    VLServiceCleanUpController::sharedController().cleanUpServiceAccounts();
    VLServiceCleanUpController::sharedController().cleanUpServiceRepositories();
    VLBackupManager::sharedManager().removeAllBackups();
    return true;
}
