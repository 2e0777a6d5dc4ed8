/*
 * Keeps the creation info from construction until the action runs, then passes it with the
 * repository and account to the pull request manager, whose completion handler ends the action.
 */
#include "VLServiceCreatePullRequestAction.h"

#include "VLServiceRepository.h"

VLServiceCreatePullRequestAction::VLServiceCreatePullRequestAction(
    std::shared_ptr<VLServiceRepository> serviceRepository, std::shared_ptr<VLServiceAccount> serviceAccount,
    VLServicePullRequestCreationInfo creationInfo)
    : VLServiceRepositoryAction(std::move(serviceRepository), std::move(serviceAccount))
    , m_creationInfo(std::move(creationInfo))
{
}

void VLServiceCreatePullRequestAction::main()
{
    servicePullRequestManager().createServicePullRequest(m_creationInfo, *serviceRepository(),
                                                         *serviceAccount(), mainQueueEndingHandler());
}
