/*
 * Collects the pull requests of a GitHub repository by page number. Unlike an operation that
 * follows links, it lets askNumberedPages choose each page and place, and its closure only builds
 * the request. The completion wraps the entries in adapters and passes each page on through
 * didReceivePage.
 */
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
    const GitHubAPIPullRequests calls(
        VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials()));
    // Page 2 is sent as {2, 100}, which covers entries 101 to 200. The last argument is left empty
    // because the page number comes from askNumberedPages and not from a next-page handler.
    askNumberedPages([this, calls](qint64 page, qint64 place) {
        return calls.fetchAllPullRequestsForRepository(
            m_accountUsername, m_repositoryName, {page, 100},
            pageCompletion(&VLServiceUpdateGitHubPullRequestsOperation::apiClientDidReceiveResponse, place),
            {});
    });
    waitUntilLoaded();
}

void VLServiceUpdateGitHubPullRequestsOperation::apiClientDidReceiveResponse(
    qint64 place, const HostingAPIResponse<QList<GitHubAPIPullRequest>>* response)
{
    // No page is recorded for this place when there is no response to read.
    if (!response)
        return;
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    for (const GitHubAPIPullRequest& pullRequest : response->result)
        page.pullRequests.append(std::make_shared<VLGitHubAPIPullRequestAdapter>(pullRequest));
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(response->error);
    // The place goes along with the page, so its position does not have to be worked out from the
    // order in which answers arrive.
    didReceivePage(place, std::move(page));
}
