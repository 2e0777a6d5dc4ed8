#include "VLExpiredCloneActivitiesCleanUpInitializer.h"

#include "ManagedObjectContext.h"
#include "VLGitCloneActivitiesCleanUpController.h"

bool VLExpiredCloneActivitiesCleanUpInitializer::initialize(ErrorPtr*)
{
    // Without a store (another process holds it) there is nothing to tidy.
    if (!ManagedObjectContext::mainContext())
        return true;
    VLGitCloneActivitiesCleanUpController::sharedController().cleanUpExpiredCloneActivities();
    return true;
}
