#include "VLServiceUpdateGitHubRepositoriesOperation.h"

#include "VLGitHubAPIRepositoryAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"

void VLServiceUpdateGitHubRepositoriesOperation::readValues(const VLServiceAccount&,
                                                            const VLServiceAccount* organization)
{
    if (organization)
        m_organizationName = organization->username();
}

void VLServiceUpdateGitHubRepositoriesOperation::performFetchRequest()
{
    startFetchRequestWithPage(1);
    waitUntilLoaded();
}

void VLServiceUpdateGitHubRepositoriesOperation::startFetchRequestWithPage(qint64 page)
{
    const GitHubAPIClient client = VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials());
    const GitHubAPIClient::PageOptions options{page, 100};
    const auto completion =
        weakCompletion(&VLServiceUpdateGitHubRepositoriesOperation::apiClientDidReceiveResponse);
    startRequest([&] {
        return organizationAccountID().isNull()
                   ? client.fetchAllRepositoriesForCurrentUser(options, completion)
                   : client.fetchAllRepositoriesForOrganization(m_organizationName, options, completion);
    });
}

void VLServiceUpdateGitHubRepositoriesOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<GitHubAPIRepository>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page;
    for (const GitHubAPIRepository& repository : response->result)
        page.append(std::make_shared<VLGitHubAPIRepositoryAdapter>(repository));
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithPage(response->paging.nextPageNumber);
}
