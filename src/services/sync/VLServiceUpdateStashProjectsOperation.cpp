#include "VLServiceUpdateStashProjectsOperation.h"

#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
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
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page;
    for (const StashAPIUser& project : response->result)
        page.append(std::make_shared<VLStashAPIUserAdapter>(project));
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::stashAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithPageOffset(response->paging.nextPageOffset);
}
