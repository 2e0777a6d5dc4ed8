#include "VLServiceReloadAccountAction.h"

#include "VLServiceAccount.h"
#include "VLServiceAccountSyncManager.h"

void VLServiceReloadAccountAction::main()
{
    if (serviceAccount()->isMarkedForDeletion()) {
        actionDidFinish();
        return;
    }
    VLServiceAccountSyncManager::sharedManager().reloadServiceAccount(*serviceAccount(), m_forcesUpdate,
                                                                      mainQueueEndingHandler());
}
