#include "VLServiceUpdateAzureDevOpsPullRequestsOperation.h"

#include "AzureDevOpsAPIPullRequests.h"
#include "VLAzureDevOpsAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateAzureDevOpsPullRequestsOperation::readValues(const VLServiceRepository& serviceRepository,
                                                                 const VLServiceAccount& owner)
{
    m_accountUsername = owner.username();
    m_repositoryName = serviceRepository.name();
    return !m_accountUsername.isEmpty() && !m_repositoryName.isEmpty();
}

void VLServiceUpdateAzureDevOpsPullRequestsOperation::performFetchRequest()
{
    startFetchRequestWithContinuationToken({});
    waitUntilLoaded();
}

void VLServiceUpdateAzureDevOpsPullRequestsOperation::startFetchRequestWithContinuationToken(
    const QString& continuationToken)
{
    const AzureDevOpsAPIPullRequests calls(
        VLServiceAPIClientFactory::azureDevOpsAPIClient(serviceAccountCredentials()));
    const auto completion =
        weakCompletion(&VLServiceUpdateAzureDevOpsPullRequestsOperation::apiClientDidReceiveResponse);
    startRequest([&] {
        return calls.fetchAllPullRequestsForProjectID(m_accountUsername, m_repositoryName, continuationToken,
                                                      completion);
    });
}

void VLServiceUpdateAzureDevOpsPullRequestsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<AzureDevOpsAPIPullRequest>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page;
    for (const AzureDevOpsAPIPullRequest& pullRequest : response->result)
        page.append(std::make_shared<VLAzureDevOpsAPIPullRequestAdapter>(pullRequest));
    const ErrorPtr error =
        response->hasError()
            ? VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper().mapAPIError(response->error)
            : nullptr;
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithContinuationToken(response->paging.continuationToken);
}
