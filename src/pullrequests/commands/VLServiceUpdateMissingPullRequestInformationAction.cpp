/*
 * Passes a pull request and a clone to the manager, which fills in the missing information; no
 * account takes part.
 */
#include "VLServiceUpdateMissingPullRequestInformationAction.h"

#include "VLGitRepository.h"
#include "VLServicePullRequest.h"

VLServiceUpdateMissingPullRequestInformationAction::VLServiceUpdateMissingPullRequestInformationAction(
    std::shared_ptr<VLServicePullRequest> servicePullRequest, std::shared_ptr<VLGitRepository> repository)
    : m_servicePullRequest(std::move(servicePullRequest))
    , m_repository(std::move(repository))
{
}

VLServiceUpdateMissingPullRequestInformationAction::~VLServiceUpdateMissingPullRequestInformationAction() = default;

void VLServiceUpdateMissingPullRequestInformationAction::main()
{
    // Both go as shared pointers, not as references to the objects, so this call dereferences
    // neither. The action ends through the handler, not when main returns.
    m_servicePullRequestManager.updateMissingPullRequestInformation(m_servicePullRequest, m_repository,
                                                                    mainQueueEndingHandler());
}
