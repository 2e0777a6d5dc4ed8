#include "VLServiceUpdateGitHubAccountOperation.h"

#include "VLGitHubAPIAccountAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"

void VLServiceUpdateGitHubAccountOperation::performFetchRequest()
{
    const GitHubAPIClient client = VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchCurrentUser(
            weakCompletion(&VLServiceUpdateGitHubAccountOperation::apiClientDidReceiveResponse));
    });
    waitUntilLoaded();
}

void VLServiceUpdateGitHubAccountOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<GitHubAPIAccount>* response)
{
    if (response && response->hasError()) {
        setResponseError(VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(response->error));
    } else if (response) {
        appendAnswerProgress(response->statusCode);
        setFetchedAccount(std::make_shared<VLGitHubAPIAccountAdapter>(response->result));
    }
    setLoaded();
}
