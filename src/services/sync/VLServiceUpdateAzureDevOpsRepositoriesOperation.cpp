/*
 * Lists the repositories of one Azure DevOps project, one request at a time. readValues must run
 * first, as it supplies the project ID that each request carries. startFetchRequest then asks with
 * an empty token, and the response handler asks again with the token it received for as long as
 * didReceivePage returns true.
 */
#include "VLServiceUpdateAzureDevOpsRepositoriesOperation.h"

#include "VLAzureDevOpsAPIRepositoryAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePageEntries.h"

void VLServiceUpdateAzureDevOpsRepositoriesOperation::readValues(const VLServiceAccount&,
                                                                 const VLServiceAccount* organization)
{
    if (organization)
        m_projectID = organization->accountID();
}

void VLServiceUpdateAzureDevOpsRepositoriesOperation::startFetchRequest()
{
    startFetchRequestWithContinuationToken({});
}

void VLServiceUpdateAzureDevOpsRepositoriesOperation::startFetchRequestWithContinuationToken(
    const QString& continuationToken)
{
    const AzureDevOpsAPIClient client =
        VLServiceAPIClientFactory::azureDevOpsAPIClient(serviceAccountCredentials());
    // The lambda borrows the client and the token by reference, so it has to run before this
    // function returns.
    startRequest([&] {
        return client.fetchAllRepositoriesForProject(
            m_projectID, continuationToken,
            weakCompletion(&VLServiceUpdateAzureDevOpsRepositoriesOperation::apiClientDidReceiveResponse));
    });
}

void VLServiceUpdateAzureDevOpsRepositoriesOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<AzureDevOpsAPIRepository>>* response)
{
    // Without a response there is no result or token to read, so loading ends here.
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page = adaptedPage<Adapters, VLAzureDevOpsAPIRepositoryAdapter>(response->result);
    const ErrorPtr error =
        response->hasError()
            ? VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper().mapAPIError(response->error)
            : nullptr;
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithContinuationToken(response->paging.continuationToken);
}
