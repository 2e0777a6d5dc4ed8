#include "VLQuickActionsInitializer.h"

#include "VLQuickActionsControllerManager.h"

void VLQuickActionsInitializer::install()
{
    VLQuickActionsControllerManager::sharedManager();
}
