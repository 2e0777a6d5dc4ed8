/*
 * Fetches the projects the current user can see, 100 at a time, and hands each page to the base
 * class to gather. Paging goes by offset, beginning at 0, and each answer starts the next request
 * until didReceivePage returns false.
 */
#include "VLServiceUpdateStashProjectsOperation.h"

#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServicePageEntries.h"
#include "VLStashAPIUserAdapter.h"

void VLServiceUpdateStashProjectsOperation::performFetchRequest()
{
    startFetchRequestWithPageOffset(0);
    waitUntilLoaded();
}

void VLServiceUpdateStashProjectsOperation::startFetchRequestWithPageOffset(qint64 offset)
{
    const StashAPIClient client = VLServiceAPIClientFactory::stashAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchAllProjectsForCurrentUser(
            {offset, 100},
            weakCompletion(&VLServiceUpdateStashProjectsOperation::apiClientDidReceiveResponse));
    });
}

void VLServiceUpdateStashProjectsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<StashAPIUser>>* response)
{
    // No page to pass on, but the wait in performFetchRequest must still end.
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page = adaptedPage<Adapters, VLStashAPIUserAdapter>(response->result);
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::stashAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    // The server's own next offset is used rather than a computed one: if it names 100, the next
    // request is {100, 100}.
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithPageOffset(response->paging.nextPageOffset);
}
