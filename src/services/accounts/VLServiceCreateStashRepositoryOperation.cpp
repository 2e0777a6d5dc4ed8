/*
 * Asks a Bitbucket Server to create a repository and passes the outcome to the base operation.
 * performFetchRequest works out the project, starts the request and then blocks;
 * apiClientDidReceiveResponse records a repository or an error and releases it.
 */
#include "VLServiceCreateStashRepositoryOperation.h"

#include "StashAPIRepositoryCreation.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLStashAPIRepositoryAdapter.h"

void VLServiceCreateStashRepositoryOperation::performFetchRequest()
{
    const StashAPIClient client = VLServiceAPIClientFactory::stashAPIClient(serviceAccountCredentials());
    const auto& info = serviceRepositoryCreationInfo();
    const StashAPIRepositoryCreation::Parameters parameters{info.name, info.userDescription};
    // A project by its key; the user's own space is the personal project "~<slug>".
    const QString slug = accountSlug().isEmpty() ? accountUsername() : accountSlug();
    // With the slug "jdoe", an organisation account creates in project "jdoe" and a user account
    // in "~jdoe".
    const QString projectKey = isOrganizationAccount() ? slug : QLatin1Char('~') + slug;
    // The lambda borrows client, parameters and projectKey by reference; they outlive the
    // request's start because they are locals of this method.
    startRequest([&] {
        return StashAPIRepositoryCreation::createRepository(
            client, parameters, projectKey,
            weakCompletion(&VLServiceCreateStashRepositoryOperation::apiClientDidReceiveResponse));
    });
    waitUntilLoaded();
}

void VLServiceCreateStashRepositoryOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<StashAPIRepository>* response)
{
    if (response && response->hasError()) {
        setResponseError(VLServiceAPIErrorMapper::stashAPIErrorMapper().mapAPIError(response->error));
    } else if (response) {
        appendAnswerProgress(response->statusCode);
        setCreatedServiceRepository(std::make_shared<VLStashAPIRepositoryAdapter>(response->result));
    }
    // Reached on every path, a null response included, because performFetchRequest waits for it.
    setLoaded();
}
