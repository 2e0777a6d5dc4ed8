/*
 * Creates a Bitbucket repository in a chosen workspace with one request, then leaves a mapped
 * error or the adapted repository for the base class. The request method does not return before
 * the response handler has marked the operation loaded.
 */
#include "VLServiceCreateBitbucketRepositoryOperation.h"

#include "BitbucketAPIRepositoryCreation.h"
#include "VLBitbucketAPIRepositoryAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"

void VLServiceCreateBitbucketRepositoryOperation::performFetchRequest()
{
    const BitbucketAPIClient client =
        VLServiceAPIClientFactory::bitbucketAPIClient(serviceAccountCredentials());
    const auto& info = serviceRepositoryCreationInfo();
    // Bitbucket knows private or not: an internal repository is not private there.
    const BitbucketAPIRepositoryCreation::Parameters parameters{info.name, info.title, info.isPrivate(),
                                                                info.userDescription};
    // A workspace by its UUID where the service gave one, else by its slug.
    const QString workspace =
        isOrganizationAccount() && !accountIdentifier().isEmpty() ? accountIdentifier() : accountUsername();
    // The workspace is always passed: a user account gives its username, and so does an
    // organisation account whose identifier is empty.
    startRequest([&] {
        return BitbucketAPIRepositoryCreation::createRepository(
            client, parameters, workspace,
            weakCompletion(&VLServiceCreateBitbucketRepositoryOperation::apiClientDidReceiveResponse));
    });
    waitUntilLoaded();
}

void VLServiceCreateBitbucketRepositoryOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<BitbucketAPIRepository>* response)
{
    // The error is tested first, so a result is adapted only from a response without one. A null
    // response stores nothing, which execute() later sees as no created repository.
    if (response && response->hasError()) {
        setResponseError(VLServiceAPIErrorMapper::bitbucketAPIErrorMapper().mapAPIError(response->error));
    } else if (response) {
        appendAnswerProgress(response->statusCode);
        setCreatedServiceRepository(std::make_shared<VLBitbucketAPIRepositoryAdapter>(response->result));
    }
    setLoaded();
}
