/*
 * Lets a caller name only the pull request and the account: the repository for the base class is
 * read from the pull request.
 */
#include "VLServicePullRequestAction.h"

#include "Assert.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

namespace {

std::shared_ptr<VLServiceRepository> repositoryOf(const std::shared_ptr<VLServicePullRequest>& pullRequest)
{
    VL_PARAMETER_ASSERT(pullRequest, "servicePullRequest");
    // Tested again so that a null pull request gives a null repository even where the assertion
    // above returns.
    return pullRequest ? pullRequest->repository() : nullptr;
}

} // namespace

// The base is built before the member, so repositoryOf still sees the pointer before it is moved
// away.
VLServicePullRequestAction::VLServicePullRequestAction(
    std::shared_ptr<VLServicePullRequest> servicePullRequest,
    std::shared_ptr<VLServiceAccount> serviceAccount)
    : VLServiceRepositoryAction(repositoryOf(servicePullRequest), std::move(serviceAccount))
    , m_servicePullRequest(std::move(servicePullRequest))
{
}

VLServicePullRequestAction::~VLServicePullRequestAction() = default;
