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
        pageCompletion(&VLServiceUpdateGitHubPullRequestsOperation::apiClientDidReceiveResponse);
    const auto nextPage = nextPageHandler(
        [this](const HostingAPIPaging& paging) { startFetchRequestWithPage(paging.nextPageNumber); });
    startRequest([&] {
        return calls.fetchAllPullRequestsForRepository(m_accountUsername, m_repositoryName, {page, 100},
                                                       completion, nextPage);
    });
}

void VLServiceUpdateGitHubPullRequestsOperation::apiClientDidReceiveResponse(
    qint64 index, const HostingAPIResponse<QList<GitHubAPIPullRequest>>* response)
{
    if (!response) {
        didReceivePage(index, std::nullopt);
        return;
    }
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    for (const GitHubAPIPullRequest& pullRequest : response->result)
        page.pullRequests.append(std::make_shared<VLGitHubAPIPullRequestAdapter>(pullRequest));
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(index, std::move(page));
}
