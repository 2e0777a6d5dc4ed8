/*
 * Asks the Azure DevOps client for the current user and passes the answer to the base class, which
 * keeps the account or the mapped error and ends the wait.
 */
#include "VLServiceUpdateAzureDevOpsAccountOperation.h"

#include "VLAzureDevOpsAPIUserAdapter.h"
#include "VLServiceAPIClientFactory.h"

void VLServiceUpdateAzureDevOpsAccountOperation::performFetchRequest()
{
    const AzureDevOpsAPIClient client =
        VLServiceAPIClientFactory::azureDevOpsAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchCurrentUser(
            weakCompletion(&VLServiceUpdateAzureDevOpsAccountOperation::apiClientDidReceiveUserResponse));
    });
    // Ended by setLoaded in takeAccountResponse, which is reached for a null response as well.
    waitUntilLoaded();
}

void VLServiceUpdateAzureDevOpsAccountOperation::apiClientDidReceiveUserResponse(
    const HostingAPIResponse<AzureDevOpsAPIUser>* response)
{
    takeAccountResponse<VLAzureDevOpsAPIUserAdapter>(response,
                                                     VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper());
}
