/*
 * Collects the Bitbucket teams of the current user in numbered pages. performFetchRequest asks for
 * page 1 and then waits, while the response handler asks for one further page whenever
 * didReceivePage returns true, so the pages are requested one after another.
 */
#include "VLServiceUpdateBitbucketTeamsOperation.h"

#include "VLBitbucketAPIUserAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServicePageEntries.h"

void VLServiceUpdateBitbucketTeamsOperation::performFetchRequest()
{
    startFetchRequestWithPage(1);
    waitUntilLoaded();
}

void VLServiceUpdateBitbucketTeamsOperation::startFetchRequestWithPage(qint64 page)
{
    const BitbucketAPIClient client =
        VLServiceAPIClientFactory::bitbucketAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchAllTeamsForCurrentUser(
            {page, 100},
            weakCompletion(&VLServiceUpdateBitbucketTeamsOperation::apiClientDidReceiveResponse));
    });
}

void VLServiceUpdateBitbucketTeamsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<BitbucketAPIUser>>* response)
{
    // performFetchRequest is waiting for the loaded state, so it is set even when there is nothing
    // to read.
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page = adaptedPage<Adapters, VLBitbucketAPIUserAdapter>(response->result);
    const ErrorPtr error =
        response->hasError() ? VLServiceAPIErrorMapper::bitbucketAPIErrorMapper().mapAPIError(response->error)
                             : nullptr;
    // The number comes from the response's paging, not from a local counter.
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithPage(response->paging.nextPageNumber);
}
