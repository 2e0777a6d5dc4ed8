/*
 * Fetches the current GitHub user with one request and waits until the operation is loaded; the
 * completion passes the response on to takeAccountResponse.
 */
#include "VLServiceUpdateGitHubAccountOperation.h"

#include "VLGitHubAPIAccountAdapter.h"
#include "VLServiceAPIClientFactory.h"

void VLServiceUpdateGitHubAccountOperation::performFetchRequest()
{
    const GitHubAPIClient client = VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials());
    // The lambda uses the local client by reference, so it has to run before performFetchRequest
    // returns.
    startRequest([&] {
        return client.fetchCurrentUser(
            weakCompletion(&VLServiceUpdateGitHubAccountOperation::apiClientDidReceiveResponse));
    });
    waitUntilLoaded();
}

void VLServiceUpdateGitHubAccountOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<GitHubAPIAccount>* response)
{
    takeAccountResponse<VLGitHubAPIAccountAdapter>(response, VLServiceAPIErrorMapper::gitHubAPIErrorMapper());
}
