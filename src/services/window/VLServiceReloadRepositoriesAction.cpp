#include "VLServiceReloadRepositoriesAction.h"

#include "VLServiceAccount.h"
#include "VLServiceRepositoryManager.h"

void VLServiceReloadRepositoriesAction::main()
{
    if (m_organizationAccount)
        serviceRepositoryManager().reloadRepositoriesForOrganizationAccount(
            *m_organizationAccount, *serviceAccount(), mainQueueEndingHandler());
    else
        serviceRepositoryManager().reloadWithServiceAccount(*serviceAccount(), mainQueueEndingHandler());
}
