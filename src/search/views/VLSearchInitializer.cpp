/*
 * Builds the shared search controller manager, whose constructor does the attaching.
 */
#include "VLSearchInitializer.h"

#include "VLSearchControllerManager.h"

void VLSearchInitializer::install()
{
    VLSearchControllerManager::sharedManager();
}
