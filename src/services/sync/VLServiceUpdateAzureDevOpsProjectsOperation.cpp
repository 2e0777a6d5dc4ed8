/*
 * Fetches the projects page by page: each answer becomes adapters for didReceivePage, and while
 * that returns true the answer's handler itself starts the next request. The thread in
 * performFetchRequest waits through all pages.
 */
#include "VLServiceUpdateAzureDevOpsProjectsOperation.h"

#include "VLAzureDevOpsAPIProjectAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"

void VLServiceUpdateAzureDevOpsProjectsOperation::performFetchRequest()
{
    // An empty token asks for the first page.
    startFetchRequestWithContinuationToken({});
    waitUntilLoaded();
}

void VLServiceUpdateAzureDevOpsProjectsOperation::startFetchRequestWithContinuationToken(
    const QString& continuationToken)
{
    const AzureDevOpsAPIClient client =
        VLServiceAPIClientFactory::azureDevOpsAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchAllProjects(
            continuationToken,
            weakCompletion(&VLServiceUpdateAzureDevOpsProjectsOperation::apiClientDidReceiveResponse));
    });
}

void VLServiceUpdateAzureDevOpsProjectsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<AzureDevOpsAPIProject>>* response)
{
    // A null response leads to no further request, so the wait has to be ended here.
    if (!response) {
        setLoaded();
        return;
    }
    const bool onServer = serviceAccountCredentials().serviceType == VLServiceType::AzureDevOpsServer;
    Adapters page;
    // Taken by value, so that the collection name can be filled in and the project moved without
    // touching the response. On a server the account's name serves as the collection name.
    for (AzureDevOpsAPIProject project : response->result) {
        if (onServer)
            project.projectCollectionName = serviceAccountCredentials().accountName;
        page.append(std::make_shared<VLAzureDevOpsAPIProjectAdapter>(std::move(project)));
    }
    const ErrorPtr error =
        response->hasError()
            ? VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper().mapAPIError(response->error)
            : nullptr;
    // The next request continues from the token of this answer.
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithContinuationToken(response->paging.continuationToken);
}
