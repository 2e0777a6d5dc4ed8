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
        pageCompletion(&VLServiceUpdateAzureDevOpsPullRequestsOperation::apiClientDidReceiveResponse);
    const auto nextPage = nextPageHandler([this](const HostingAPIPaging& paging) {
        startFetchRequestWithContinuationToken(paging.continuationToken);
    });
    startRequest([&] {
        return calls.fetchAllPullRequestsForProjectID(m_accountUsername, m_repositoryName, continuationToken,
                                                      completion, nextPage);
    });
}

void VLServiceUpdateAzureDevOpsPullRequestsOperation::apiClientDidReceiveResponse(
    qint64 index, const HostingAPIResponse<QList<AzureDevOpsAPIPullRequest>>* response)
{
    if (!response) {
        didReceivePage(index, std::nullopt);
        return;
    }
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    for (const AzureDevOpsAPIPullRequest& pullRequest : response->result)
        page.pullRequests.append(std::make_shared<VLAzureDevOpsAPIPullRequestAdapter>(pullRequest));
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(index, std::move(page));
}
