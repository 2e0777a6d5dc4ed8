#include "VLServiceUpdateGitLabAccountOperation.h"

#include "VLGitLabAPIUserAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"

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
    if (response && response->hasError()) {
        setResponseError(VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error));
    } else if (response) {
        appendAnswerProgress(response->statusCode);
        setFetchedAccount(std::make_shared<VLGitLabAPIUserAdapter>(response->result));
    }
    setLoaded();
}
