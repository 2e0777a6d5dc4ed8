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
    m_pullRequestNumber = servicePullRequest.number();
    return !m_accountUsername.isEmpty() && !m_repositoryName.isEmpty() && m_pullRequestNumber > 0;
}

void VLServiceUpdateGitHubPullRequestCommentsOperation::performFetchRequest()
{
    startFetchRequestWithPage(1);
    waitUntilLoaded();
}

void VLServiceUpdateGitHubPullRequestCommentsOperation::startFetchRequestWithPage(qint64 page)
{
    const GitHubAPIPullRequests calls(
        VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials()));
    const auto completion =
        weakCompletion(&VLServiceUpdateGitHubPullRequestCommentsOperation::apiClientDidReceiveResponse);
    startRequest([&] {
        return calls.fetchAllCommentsForIssue(m_accountUsername, m_repositoryName, m_pullRequestNumber,
                                              {page, 100}, completion);
    });
}

void VLServiceUpdateGitHubPullRequestCommentsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<GitHubAPIComment>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    if (didReceivePage(error, response->statusCode,
                       VLServicePullRequestCommentInfo::commentInfosFromGitHubAPIComments(response->result),
                       response->result.size(), response->paging))
        startFetchRequestWithPage(response->paging.nextPageNumber);
}
