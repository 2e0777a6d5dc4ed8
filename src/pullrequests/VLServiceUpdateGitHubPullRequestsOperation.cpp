#include "VLServiceUpdateGitHubPullRequestsOperation.h"

#include "GitHubAPIPullRequests.h"
#include "VLGitHubAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateGitHubPullRequestsOperation::readValues(const VLServiceRepository& serviceRepository,
                                                            const VLServiceAccount& owner)
{
    m_accountUsername = owner.username();
    m_repositoryName = serviceRepository.name();
    return !m_accountUsername.isEmpty() && !m_repositoryName.isEmpty();
}

void VLServiceUpdateGitHubPullRequestsOperation::performFetchRequest()
{
    startFetchRequestWithPage(1);
    waitUntilLoaded();
}

void VLServiceUpdateGitHubPullRequestsOperation::startFetchRequestWithPage(qint64 page)
{
    const GitHubAPIPullRequests calls(
        VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials()));
    const auto completion =
        weakCompletion(&VLServiceUpdateGitHubPullRequestsOperation::apiClientDidReceiveResponse);
    startRequest([&] {
        return calls.fetchAllPullRequestsForRepository(m_accountUsername, m_repositoryName, {page, 100},
                                                       completion);
    });
}

void VLServiceUpdateGitHubPullRequestsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<GitHubAPIPullRequest>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page;
    for (const GitHubAPIPullRequest& pullRequest : response->result)
        page.append(std::make_shared<VLGitHubAPIPullRequestAdapter>(pullRequest));
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithPage(response->paging.nextPageNumber);
}
