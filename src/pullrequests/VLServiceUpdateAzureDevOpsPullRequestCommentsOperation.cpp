/*
 * Loads the comment threads of one pull request page by page. readValues copies what the request
 * needs out of the records, performFetchRequest gives the paging helper a function that asks for
 * one page, and apiClientDidReceiveResponse turns each answer into an AnsweredPage for
 * didReceivePage.
 */
#include "VLServiceUpdateAzureDevOpsPullRequestCommentsOperation.h"

#include "AzureDevOpsAPIPullRequests.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateAzureDevOpsPullRequestCommentsOperation::readValues(
    const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
    const VLServicePullRequest& servicePullRequest)
{
    m_accountUsername = owner.username();
    m_repositoryName = serviceRepository.name();
    m_pullRequestNumber = servicePullRequest.number();
    // An empty name or a number below 1 cannot address a pull request, so the values are refused.
    return !m_accountUsername.isEmpty() && !m_repositoryName.isEmpty() && m_pullRequestNumber > 0;
}

void VLServiceUpdateAzureDevOpsPullRequestCommentsOperation::performFetchRequest()
{
    const AzureDevOpsAPIPullRequests calls(
        VLServiceAPIClientFactory::azureDevOpsAPIClient(serviceAccountCredentials()));
    askLinkedPages([this, calls](const HostingAPIPaging& paging, qint64 place,
                                 const HostingAPIClient::PagingHandler& nextPage) {
        // The place is bound to the completion, so an answer is handed on with the position it was
        // asked for.
        const auto completion = pageCompletion(
            &VLServiceUpdateAzureDevOpsPullRequestCommentsOperation::apiClientDidReceiveResponse, place);
        // The account's username goes in as the project ID; the continuation token picks the page.
        return calls.fetchPullRequestThreadsForProjectID(m_accountUsername, m_repositoryName,
                                                         QString::number(m_pullRequestNumber),
                                                         paging.continuationToken, completion, nextPage);
    });
    waitUntilLoaded();
}

void VLServiceUpdateAzureDevOpsPullRequestCommentsOperation::apiClientDidReceiveResponse(
    qint64 place, const HostingAPIResponse<QList<AzureDevOpsAPIPullRequestCommentThread>>* response)
{
    if (!response)
        return;
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    page.comments = VLServicePullRequestCommentInfo::commentInfosFromAzureDevOpsAPIPullRequestCommentThreads(
        response->result);
    // Counts threads, not the comments made from them: 20 threads are 20 entries, however many
    // comments they hold.
    page.entries = response->result.size();
    // A failed answer is still handed on, with its status code and paging beside the mapped error.
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(place, std::move(page));
}
