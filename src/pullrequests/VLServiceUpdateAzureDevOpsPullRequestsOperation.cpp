/*
 * Collects the pull requests of an Azure DevOps repository page by page. performFetchRequest gives
 * askLinkedPages a closure that sends the request for one page, then waits; each answer is turned
 * into an AnsweredPage and passed to didReceivePage under the place it was asked for. The values
 * stored by readValues are read again for each page, so they must not change while pages are being
 * fetched.
 */
#include "VLServiceUpdateAzureDevOpsPullRequestsOperation.h"

#include "AzureDevOpsAPIPullRequests.h"
#include "VLAzureDevOpsAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateAzureDevOpsPullRequestsOperation::readValues(const VLServiceRepository& serviceRepository,
                                                                 const VLServiceAccount& owner)
{
    m_accountUsername = owner.username();
    m_repositoryName = serviceRepository.name();
    return !m_accountUsername.isEmpty() && !m_repositoryName.isEmpty();
}

void VLServiceUpdateAzureDevOpsPullRequestsOperation::performFetchRequest()
{
    const AzureDevOpsAPIPullRequests calls(
        VLServiceAPIClientFactory::azureDevOpsAPIClient(serviceAccountCredentials()));
    // The closure holds its own copy of calls and so does not depend on the local variable. The
    // continuation token comes from the paging it is handed, and place travels through the
    // completion so that the answer can be matched to its request.
    askLinkedPages([this, calls](const HostingAPIPaging& paging, qint64 place,
                                 const HostingAPIClient::PagingHandler& nextPage) {
        const auto completion = pageCompletion(
            &VLServiceUpdateAzureDevOpsPullRequestsOperation::apiClientDidReceiveResponse, place);
        return calls.fetchAllPullRequestsForProjectID(m_accountUsername, m_repositoryName,
                                                      paging.continuationToken, completion, nextPage);
    });
    waitUntilLoaded();
}

void VLServiceUpdateAzureDevOpsPullRequestsOperation::apiClientDidReceiveResponse(
    qint64 place, const HostingAPIResponse<QList<AzureDevOpsAPIPullRequest>>* response)
{
    // Without a response no page is handed on for this place.
    if (!response)
        return;
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    for (const AzureDevOpsAPIPullRequest& pullRequest : response->result)
        page.pullRequests.append(std::make_shared<VLAzureDevOpsAPIPullRequestAdapter>(pullRequest));
    // An error does not stop the page: didReceivePage gets it together with the status code, the
    // paging and whatever entries were read.
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(place, std::move(page));
}
