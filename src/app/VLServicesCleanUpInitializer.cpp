#include "VLServicesCleanUpInitializer.h"

#include "ManagedObjectContext.h"
#include "VLServiceCleanUpController.h"
#include "VLServicePullRequestsCleanupController.h"

bool VLServicesCleanUpInitializer::initialize(ErrorPtr*)
{
    // Without a store (another process holds it) there is nothing to tidy.
    if (!ManagedObjectContext::mainContext())
        return true;
    // The first clean-up of the service records also starts their timer.
    VLServiceCleanUpController::sharedController().cleanUpServiceAccounts();
    VLServiceCleanUpController::sharedController().cleanUpServiceRepositories();
    // Last, after the service records' own.
    VLServicePullRequestsCleanupController::sharedController().cleanUpServicePullRequests();
    return true;
}
