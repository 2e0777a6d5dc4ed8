/*
 * Collects the conversation of a GitHub pull request through the issue comments call, 100 at a
 * time. askLinkedPages runs the closure for a page, and the completion turns the answer into
 * comment infos and gives them to didReceivePage with the place they belong to. Review comments
 * attached to lines of the diff are not part of what GitHub lists for an issue.
 */
#include "VLServiceUpdateGitHubPullRequestCommentsOperation.h"

#include "GitHubAPIPullRequests.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateGitHubPullRequestCommentsOperation::readValues(
    const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
    const VLServicePullRequest& servicePullRequest)
{
    m_accountUsername = owner.username();
    m_repositoryName = serviceRepository.name();
    // GitHub addresses issues and pull requests by the number within the repository, so number()
    // is used here and not identifier().
    m_pullRequestNumber = servicePullRequest.number();
    return !m_accountUsername.isEmpty() && !m_repositoryName.isEmpty() && m_pullRequestNumber > 0;
}

void VLServiceUpdateGitHubPullRequestCommentsOperation::performFetchRequest()
{
    const GitHubAPIPullRequests calls(
        VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials()));
    askLinkedPages([this, calls](const HostingAPIPaging& paging, qint64 place,
                                 const HostingAPIClient::PagingHandler& nextPage) {
        const auto completion = pageCompletion(
            &VLServiceUpdateGitHubPullRequestCommentsOperation::apiClientDidReceiveResponse, place);
        // Paging that names no next page stands for the start and gives page 1. If it names page
        // 3, the request goes out as {3, 100}.
        const qint64 page = paging.hasNextPage ? paging.nextPageNumber : 1;
        return calls.fetchAllCommentsForIssue(m_accountUsername, m_repositoryName, m_pullRequestNumber,
                                              {page, 100}, completion, nextPage);
    });
    waitUntilLoaded();
}

void VLServiceUpdateGitHubPullRequestCommentsOperation::apiClientDidReceiveResponse(
    qint64 place, const HostingAPIResponse<QList<GitHubAPIComment>>* response)
{
    if (!response)
        return;
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    page.comments = VLServicePullRequestCommentInfo::commentInfosFromGitHubAPIComments(response->result);
    // Taken from the response and not from the converted list, so the count holds even if the
    // conversion yields fewer infos.
    page.entries = response->result.size();
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(place, std::move(page));
}
