/*
 * Asks the manager to reset what was computed for one pull request; it takes no account, unlike
 * the actions that load from the service.
 */
#include "VLServiceResetComputedPullRequestInformationAction.h"

#include "VLServicePullRequest.h"

VLServiceResetComputedPullRequestInformationAction::VLServiceResetComputedPullRequestInformationAction(
    std::shared_ptr<VLServicePullRequest> servicePullRequest)
    : m_servicePullRequest(std::move(servicePullRequest))
{
}

VLServiceResetComputedPullRequestInformationAction::~VLServiceResetComputedPullRequestInformationAction() = default;

void VLServiceResetComputedPullRequestInformationAction::main()
{
    // The shared pointer itself is passed, so nothing is dereferenced here.
    m_servicePullRequestManager.resetComputedPullRequestInformation(m_servicePullRequest, mainQueueEndingHandler());
}
