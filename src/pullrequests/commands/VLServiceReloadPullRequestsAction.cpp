/*
 * Hands the repository and the account to the manager; both are dereferenced, so neither may be
 * null.
 */
#include "VLServiceReloadPullRequestsAction.h"

#include "VLServiceRepository.h"

void VLServiceReloadPullRequestsAction::main()
{
    servicePullRequestManager().reloadWithServiceRepository(*serviceRepository(), *serviceAccount(),
                                                            mainQueueEndingHandler());
}
