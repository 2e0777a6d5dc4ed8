#include "VLServiceUpdateGitLabPullRequestsOperation.h"

#include "GitLabAPIPullRequests.h"
#include "VLGitLabAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateGitLabPullRequestsOperation::readValues(const VLServiceRepository& serviceRepository,
                                                            const VLServiceAccount& owner)
{
    m_accountUsername = owner.username();
    m_projectName = serviceRepository.name();
    return !m_accountUsername.isEmpty() && !m_projectName.isEmpty();
}

void VLServiceUpdateGitLabPullRequestsOperation::performFetchRequest()
{
    const GitLabAPIPullRequests calls(
        VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials()));
    askNumberedPages([this, calls](qint64 page) {
        return calls.fetchAllPullRequestsForProject(
            m_accountUsername, m_projectName, {page, 100},
            weakPageCompletion(&VLServiceUpdateGitLabPullRequestsOperation::apiClientDidReceiveResponse,
                               page),
            {});
    });
    waitUntilLoaded();
}

void VLServiceUpdateGitLabPullRequestsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<GitLabAPIMergeRequest>>* response, qint64 pageNumber)
{
    if (!response)
        return;
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    for (const GitLabAPIMergeRequest& mergeRequest : response->result)
        page.pullRequests.append(std::make_shared<VLGitLabAPIPullRequestAdapter>(mergeRequest));
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error);
    didReceiveNumberedPage(pageNumber, std::move(page));
}
