#include "VLServiceUpdateBitbucketAccountOperation.h"

#include "VLBitbucketAPIUserAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"

void VLServiceUpdateBitbucketAccountOperation::performFetchRequest()
{
    const BitbucketAPIClient client =
        VLServiceAPIClientFactory::bitbucketAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchCurrentUser(
            weakCompletion(&VLServiceUpdateBitbucketAccountOperation::apiClientDidReceiveResponse));
    });
    waitUntilLoaded();
}

void VLServiceUpdateBitbucketAccountOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<BitbucketAPIUser>* response)
{
    if (response && response->hasError()) {
        setResponseError(VLServiceAPIErrorMapper::bitbucketAPIErrorMapper().mapAPIError(response->error));
    } else if (response) {
        appendAnswerProgress(response->statusCode);
        setFetchedAccount(std::make_shared<VLBitbucketAPIUserAdapter>(response->result));
    }
    setLoaded();
}
