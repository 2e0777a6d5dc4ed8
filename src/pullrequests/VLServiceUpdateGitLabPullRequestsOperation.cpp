/*
 * Asks GitLab for a project's merge requests page by page and hands each answer, wrapped in
 * adapters, to didReceivePage(). The owner's username and the project's name are copied first; the
 * requests are built from these copies, and performFetchRequest() returns only after
 * waitUntilLoaded().
 */
#include "VLServiceUpdateGitLabPullRequestsOperation.h"

#include "GitLabAPIPullRequests.h"
#include "VLGitLabAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

// Both strings address the project in the request, so an empty one gives false. Being copies, they
// spare the requests a look at stored objects.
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
    askNumberedPages([this, calls](qint64 page, qint64 place) {
        return calls.fetchAllPullRequestsForProject(
            m_accountUsername, m_projectName, {page, 100},
            pageCompletion(&VLServiceUpdateGitLabPullRequestsOperation::apiClientDidReceiveResponse, place),
            {});
    });
    waitUntilLoaded();
}

void VLServiceUpdateGitLabPullRequestsOperation::apiClientDidReceiveResponse(
    qint64 place, const HostingAPIResponse<QList<GitLabAPIMergeRequest>>* response)
{
    if (!response)
        return;
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    for (const GitLabAPIMergeRequest& mergeRequest : response->result)
        page.pullRequests.append(std::make_shared<VLGitLabAPIPullRequestAdapter>(mergeRequest));
    // A failed page is passed on as well, with its place and status, so that the paging learns of
    // the failure.
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(place, std::move(page));
}
