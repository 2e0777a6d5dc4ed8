/*
 * Fetches the current Bitbucket user with one request, waits until the operation is loaded, and
 * leaves the response to takeAccountResponse.
 */
#include "VLServiceUpdateBitbucketAccountOperation.h"

#include "VLBitbucketAPIUserAdapter.h"
#include "VLServiceAPIClientFactory.h"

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
    // Neither null nor an error is checked here; both go to takeAccountResponse, together with the
    // Bitbucket adapter type and error mapper.
    takeAccountResponse<VLBitbucketAPIUserAdapter>(response,
                                                   VLServiceAPIErrorMapper::bitbucketAPIErrorMapper());
}
