/*
 * Creates a GitHub repository with one request and leaves the base class either a mapped error or
 * the adapted repository. The response handler ends the wait that the request method enters after
 * sending.
 */
#include "VLServiceCreateGitHubRepositoryOperation.h"

#include "GitHubAPIRepositoryCreation.h"
#include "VLGitHubAPIRepositoryAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"

void VLServiceCreateGitHubRepositoryOperation::performFetchRequest()
{
    const GitHubAPIClient client = VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials());
    const auto& info = serviceRepositoryCreationInfo();
    // GitHub knows private or not: an internal repository is not private there.
    const GitHubAPIRepositoryCreation::Parameters parameters{info.name, info.isPrivate(),
                                                             info.userDescription};
    startRequest([&] {
        // An empty last name means no organisation, so the repository of a user account goes to
        // the user's own space. The title of the creation info is not sent.
        return GitHubAPIRepositoryCreation::createRepository(
            client, parameters, isOrganizationAccount() ? accountUsername() : QString(),
            weakCompletion(&VLServiceCreateGitHubRepositoryOperation::apiClientDidReceiveResponse));
    });
    waitUntilLoaded();
}

void VLServiceCreateGitHubRepositoryOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<GitHubAPIRepository>* response)
{
    if (response && response->hasError()) {
        setResponseError(VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(response->error));
    } else if (response) {
        appendAnswerProgress(response->statusCode);
        setCreatedServiceRepository(std::make_shared<VLGitHubAPIRepositoryAdapter>(response->result));
    }
    // Has to follow the setters above, since execute() reads the outcome as soon as the wait is
    // over.
    setLoaded();
}
