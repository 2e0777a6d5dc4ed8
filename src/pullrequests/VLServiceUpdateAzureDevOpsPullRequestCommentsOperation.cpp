#include "VLServiceUpdateAzureDevOpsPullRequestCommentsOperation.h"

#include "AzureDevOpsAPIPullRequests.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateAzureDevOpsPullRequestCommentsOperation::readValues(
    const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
    const VLServicePullRequest& servicePullRequest)
{
    m_accountUsername = owner.username();
    m_repositoryName = serviceRepository.name();
    m_pullRequestNumber = servicePullRequest.number();
    return !m_accountUsername.isEmpty() && !m_repositoryName.isEmpty() && m_pullRequestNumber > 0;
}

void VLServiceUpdateAzureDevOpsPullRequestCommentsOperation::performFetchRequest()
{
    startFetchRequestWithContinuationToken({});
    waitUntilLoaded();
}

void VLServiceUpdateAzureDevOpsPullRequestCommentsOperation::startFetchRequestWithContinuationToken(
    const QString& continuationToken)
{
    const AzureDevOpsAPIPullRequests calls(
        VLServiceAPIClientFactory::azureDevOpsAPIClient(serviceAccountCredentials()));
    const auto completion = weakCompletion(
        &VLServiceUpdateAzureDevOpsPullRequestCommentsOperation::apiClientDidReceiveResponse);
    startRequest([&] {
        return calls.fetchPullRequestThreadsForProjectID(m_accountUsername, m_repositoryName,
                                                         QString::number(m_pullRequestNumber),
                                                         continuationToken, completion);
    });
}

void VLServiceUpdateAzureDevOpsPullRequestCommentsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<AzureDevOpsAPIPullRequestCommentThread>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    const ErrorPtr error =
        response->hasError()
            ? VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper().mapAPIError(response->error)
            : nullptr;
    if (didReceivePage(error, response->statusCode,
                       VLServicePullRequestCommentInfo::commentInfosFromAzureDevOpsAPIPullRequestCommentThreads(
                           response->result),
                       response->result.size(), response->paging))
        startFetchRequestWithContinuationToken(response->paging.continuationToken);
}
