/*
 * Fetches the current GitLab user with one request and waits until the operation is loaded; the
 * completion passes the response on to takeAccountResponse.
 */
#include "VLServiceUpdateGitLabAccountOperation.h"

#include "VLGitLabAPIUserAdapter.h"
#include "VLServiceAPIClientFactory.h"

void VLServiceUpdateGitLabAccountOperation::performFetchRequest()
{
    const GitLabAPIClient client = VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchCurrentUser(
            weakCompletion(&VLServiceUpdateGitLabAccountOperation::apiClientDidReceiveResponse));
    });
    waitUntilLoaded();
}

void VLServiceUpdateGitLabAccountOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<GitLabAPIUser>* response)
{
    // A null or failed response is not filtered out here but left to takeAccountResponse.
    takeAccountResponse<VLGitLabAPIUserAdapter>(response, VLServiceAPIErrorMapper::gitLabAPIErrorMapper());
}
