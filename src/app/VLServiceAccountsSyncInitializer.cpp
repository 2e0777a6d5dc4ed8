/*
 * Starts the sync of the configured accounts and reports success.
 */
#include "VLServiceAccountsSyncInitializer.h"

#include "VLServicesAreaInitializer.h"

bool VLServiceAccountsSyncInitializer::initialize(ErrorPtr*)
{
    VLServicesAreaInitializer::syncConfiguredAccounts();
    return true;
}
