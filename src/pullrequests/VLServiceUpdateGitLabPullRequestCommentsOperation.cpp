/*
 * Collects the notes on a GitLab merge request, 100 to a page. readValues picks the merge request
 * number that suits the server's API version, the closure in performFetchRequest asks for the page
 * that the paging names, and the completion hands the converted notes to didReceivePage. The
 * credentials therefore matter twice: for the client and for the choice of number.
 */
#include "VLServiceUpdateGitLabPullRequestCommentsOperation.h"

#include "GitLabAPIPullRequests.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateGitLabPullRequestCommentsOperation::readValues(
    const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
    const VLServicePullRequest& servicePullRequest)
{
    m_accountUsername = owner.username();
    m_projectName = serviceRepository.name();
    // Version 3 addresses a merge request by its global ID, later versions by its number within
    // the project. With identifier "9041" and number 17, version 3 asks for 9041 and version 4 for
    // 17.
    m_pullRequestNumber = serviceAccountCredentials().serviceAPIVersion == 3
                              ? servicePullRequest.identifier().toLongLong()
                              : servicePullRequest.number();
    return !m_accountUsername.isEmpty() && !m_projectName.isEmpty() && m_pullRequestNumber > 0;
}

void VLServiceUpdateGitLabPullRequestCommentsOperation::performFetchRequest()
{
    const GitLabAPIPullRequests calls(
        VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials()));
    askLinkedPages([this, calls](const HostingAPIPaging& paging, qint64 place,
                                 const HostingAPIClient::PagingHandler& nextPage) {
        const auto completion = pageCompletion(
            &VLServiceUpdateGitLabPullRequestCommentsOperation::apiClientDidReceiveResponse, place);
        // The first request has no next page to go by and starts at 1; after that the number comes
        // from the previous paging.
        const qint64 page = paging.hasNextPage ? paging.nextPageNumber : 1;
        return calls.fetchAllNotesForPullRequest(m_accountUsername, m_projectName, m_pullRequestNumber,
                                                 {page, 100}, completion, nextPage);
    });
    waitUntilLoaded();
}

void VLServiceUpdateGitLabPullRequestCommentsOperation::apiClientDidReceiveResponse(
    qint64 place, const HostingAPIResponse<QList<GitLabAPINote>>* response)
{
    if (!response)
        return;
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    page.comments = VLServicePullRequestCommentInfo::commentInfosFromGitLabAPIComments(response->result);
    // The size of the raw answer: with 100 notes of which 30 are left out, comments would hold 70
    // and entries still 100.
    page.entries = response->result.size();
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(place, std::move(page));
}
