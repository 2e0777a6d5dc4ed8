/*
 * Collects the GitHub organisations of the current user in numbered pages. performFetchRequest
 * starts with page 1 and waits; each response is adapted and given to didReceivePage, whose result
 * decides whether another page is requested.
 */
#include "VLServiceUpdateGitHubOrganizationsOperation.h"

#include "VLGitHubAPIAccountAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServicePageEntries.h"

void VLServiceUpdateGitHubOrganizationsOperation::performFetchRequest()
{
    startFetchRequestWithPage(1);
    waitUntilLoaded();
}

void VLServiceUpdateGitHubOrganizationsOperation::startFetchRequestWithPage(qint64 page)
{
    const GitHubAPIClient client = VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchAllOrganizationsForCurrentUser(
            {page, 100},
            weakCompletion(&VLServiceUpdateGitHubOrganizationsOperation::apiClientDidReceiveResponse));
    });
}

void VLServiceUpdateGitHubOrganizationsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<GitHubAPIAccount>>* response)
{
    // No page can follow a null response, so the operation is marked loaded to release the wait in
    // performFetchRequest.
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page = adaptedPage<Adapters, VLGitHubAPIAccountAdapter>(response->result);
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    // With a nextPageNumber of 2 after the first page, a true result asks for page 2; a false
    // result sends nothing more.
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithPage(response->paging.nextPageNumber);
}
