/*
 * Creates a GitLab project with one request and leaves the base class either a mapped error or the
 * adapted project. The request method fills the parameters, sends them and waits for the response
 * handler to mark the operation loaded.
 */
#include "VLServiceCreateGitLabRepositoryOperation.h"

#include "GitLabAPIProjectCreation.h"
#include "VLGitLabAPIProjectAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"

void VLServiceCreateGitLabRepositoryOperation::performFetchRequest()
{
    const GitLabAPIClient client = VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials());
    const auto& info = serviceRepositoryCreationInfo();
    GitLabAPIProjectCreation::Parameters parameters;
    // The title “My App” with the name “my-app” gives a project called “My App” at the path
    // “my-app”; with an empty title both are “my-app”.
    parameters.name = info.title.isEmpty() ? info.name : info.title;
    parameters.path = info.name;
    parameters.userDescription = info.userDescription;
    // An access type other than public or internal ends as private, so an unexpected value does
    // not expose the project.
    parameters.visibility =
        info.accessType == VLServiceRepositoryAccessType::Public     ? GitLabAPIProject::Visibility::Public
        : info.accessType == VLServiceRepositoryAccessType::Internal ? GitLabAPIProject::Visibility::Internal
                                                                     : GitLabAPIProject::Visibility::Private;
    // The identifier is kept as text and converted to a number here. A user account leaves the
    // namespace at its default.
    if (isOrganizationAccount())
        parameters.namespaceID = accountIdentifier().toLongLong();
    startRequest([&] {
        return GitLabAPIProjectCreation::createProject(
            client, parameters,
            weakCompletion(&VLServiceCreateGitLabRepositoryOperation::apiClientDidReceiveResponse));
    });
    waitUntilLoaded();
}

void VLServiceCreateGitLabRepositoryOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<GitLabAPIProject>* response)
{
    if (response && response->hasError()) {
        setResponseError(VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error));
    } else if (response) {
        appendAnswerProgress(response->statusCode);
        setCreatedServiceRepository(std::make_shared<VLGitLabAPIProjectAdapter>(response->result));
    }
    setLoaded();
}
