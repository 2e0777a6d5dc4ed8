/*
 * Creates an Azure DevOps repository with one request and leaves either a response error or the
 * created repository for the base class to pick up. The request method waits until the response
 * handler marks the operation loaded.
 */
#include "VLServiceCreateAzureDevOpsRepositoryOperation.h"

#include "AzureDevOpsAPIRepositoryCreation.h"
#include "VLAzureDevOpsAPIRepositoryAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceErrors.h"

#include <QCoreApplication>

void VLServiceCreateAzureDevOpsRepositoryOperation::performFetchRequest()
{
    // The account's identifier is sent as the project ID, so an organisation account with an empty
    // one is refused too. Returning here leaves the error for execute() to report, with nothing
    // sent.
    if (!isOrganizationAccount() || accountIdentifier().isEmpty()) {
        setResponseError(VLServiceErrors::serviceErrorWithCode(
            VLServiceErrorCode::VLServiceActionValidationError,
            {{ErrorFailureReasonKey,
              QCoreApplication::translate(
                  "VLServiceCreateRepositoryOperation",
                  "An Azure DevOps repository is created in one of the account's projects.")}}));
        return;
    }
    const AzureDevOpsAPIClient client =
        VLServiceAPIClientFactory::azureDevOpsAPIClient(serviceAccountCredentials());
    const QString name = serviceRepositoryCreationInfo().name;
    const QString projectID = accountIdentifier();
    startRequest([&] {
        return AzureDevOpsAPIRepositoryCreation::createRepository(
            client, name, projectID,
            weakCompletion(&VLServiceCreateAzureDevOpsRepositoryOperation::apiClientDidReceiveResponse));
    });
    waitUntilLoaded();
}

void VLServiceCreateAzureDevOpsRepositoryOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<AzureDevOpsAPIRepository>* response)
{
    if (response && response->hasError()) {
        setResponseError(VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper().mapAPIError(response->error));
    } else if (response) {
        appendAnswerProgress(response->statusCode);
        setCreatedServiceRepository(std::make_shared<VLAzureDevOpsAPIRepositoryAdapter>(response->result));
    }
    // Runs on every path, a null response included, and comes last so that the error or the
    // repository is in place before the wait ends.
    setLoaded();
}
