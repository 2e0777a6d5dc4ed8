#include "VLServiceUpdateAzureDevOpsAccountOperation.h"

#include "VLAzureDevOpsAPIUserAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"

void VLServiceUpdateAzureDevOpsAccountOperation::performFetchRequest()
{
    const AzureDevOpsAPIClient client =
        VLServiceAPIClientFactory::azureDevOpsAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchCurrentUser(
            weakCompletion(&VLServiceUpdateAzureDevOpsAccountOperation::apiClientDidReceiveUserResponse));
    });
    waitUntilLoaded();
}

void VLServiceUpdateAzureDevOpsAccountOperation::apiClientDidReceiveUserResponse(
    const HostingAPIResponse<AzureDevOpsAPIUser>* response)
{
    if (response && response->hasError()) {
        setResponseError(VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper().mapAPIError(response->error));
    } else if (response) {
        appendAnswerProgress(response->statusCode);
        setFetchedAccount(std::make_shared<VLAzureDevOpsAPIUserAdapter>(response->result));
    }
    setLoaded();
}
