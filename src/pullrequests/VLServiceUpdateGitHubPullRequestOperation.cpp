/*
 * Fetches one GitHub pull request by owner name, repository name and number. readValues stores
 * these and checks them, performFetchRequest sends one request and waits, and the completion adds
 * the adapted result before it reports the answer. Each path through the completion finishes the
 * operation, as there is no second request to follow.
 */
#include "VLServiceUpdateGitHubPullRequestOperation.h"

#include "GitHubAPIPullRequests.h"
#include "VLGitHubAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateGitHubPullRequestOperation::readValues(const VLServiceRepository& serviceRepository,
                                                           const VLServiceAccount& owner,
                                                           const VLServicePullRequest& servicePullRequest)
{
    m_accountUsername = owner.username();
    m_repositoryName = serviceRepository.name();
    // This is the number within the repository, which is what GitHub's pull request address takes,
    // not the identifier.
    m_servicePullRequestNumber = servicePullRequest.number();
    return !m_accountUsername.isEmpty() && !m_repositoryName.isEmpty() && m_servicePullRequestNumber > 0;
}

void VLServiceUpdateGitHubPullRequestOperation::performFetchRequest()
{
    const GitHubAPIPullRequests calls(
        VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials()));
    const auto completion =
        weakCompletion(&VLServiceUpdateGitHubPullRequestOperation::apiClientDidReceiveResponse);
    // Both locals are captured by reference, so the closure must not be kept beyond this method.
    startRequest([&] {
        return calls.fetchPullRequestForRepository(m_accountUsername, m_repositoryName,
                                                   m_servicePullRequestNumber, completion);
    });
    waitUntilLoaded();
}

void VLServiceUpdateGitHubPullRequestOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<GitHubAPIPullRequest>* response)
{
    // Reading the error or status below needs a response; without one, only the wait is ended.
    if (!response) {
        setLoaded();
        return;
    }
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    if (!error)
        addFetchedPullRequest(std::make_shared<VLGitHubAPIPullRequestAdapter>(response->result));
    didReceiveResponse(error, response->statusCode, true);
}
