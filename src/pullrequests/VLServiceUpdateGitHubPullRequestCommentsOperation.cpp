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
        pageCompletion(&VLServiceUpdateGitHubPullRequestCommentsOperation::apiClientDidReceiveResponse);
    const auto nextPage = nextPageHandler(
        [this](const HostingAPIPaging& paging) { startFetchRequestWithPage(paging.nextPageNumber); });
    startRequest([&] {
        return calls.fetchAllCommentsForIssue(m_accountUsername, m_repositoryName, m_pullRequestNumber,
                                              {page, 100}, completion, nextPage);
    });
}

void VLServiceUpdateGitHubPullRequestCommentsOperation::apiClientDidReceiveResponse(
    qint64 index, const HostingAPIResponse<QList<GitHubAPIComment>>* response)
{
    if (!response) {
        didReceivePage(index, std::nullopt);
        return;
    }
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    page.comments = VLServicePullRequestCommentInfo::commentInfosFromGitHubAPIComments(response->result);
    page.entries = response->result.size();
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(index, std::move(page));
}
