/*
 * Collects the GitLab groups of the current user in numbered pages. performFetchRequest asks for
 * page 1 and waits, and each handled response may start the request for the page after it.
 */
#include "VLServiceUpdateGitLabGroupsOperation.h"

#include "VLGitLabAPIGroupAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServicePageEntries.h"

void VLServiceUpdateGitLabGroupsOperation::performFetchRequest()
{
    startFetchRequestWithPage(1);
    waitUntilLoaded();
}

void VLServiceUpdateGitLabGroupsOperation::startFetchRequestWithPage(qint64 page)
{
    const GitLabAPIClient client = VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials());
    // Both client and page are captured by reference, so the lambda has to run before this
    // function returns.
    startRequest([&] {
        return client.fetchAllGroupsForCurrentUser(
            {page, 100}, weakCompletion(&VLServiceUpdateGitLabGroupsOperation::apiClientDidReceiveResponse));
    });
}

void VLServiceUpdateGitLabGroupsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<GitLabAPIGroup>>* response)
{
    // The null check comes before any use of the response, and setLoaded ends the wait in
    // performFetchRequest.
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page = adaptedPage<Adapters, VLGitLabAPIGroupAdapter>(response->result);
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithPage(response->paging.nextPageNumber);
}
