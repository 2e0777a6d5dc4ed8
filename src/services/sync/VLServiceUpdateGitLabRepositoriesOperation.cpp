#include "VLServiceUpdateGitLabRepositoriesOperation.h"

#include "VLGitLabAPIProjectAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"

void VLServiceUpdateGitLabRepositoriesOperation::readValues(const VLServiceAccount&,
                                                            const VLServiceAccount* organization)
{
    if (organization)
        m_groupID = organization->accountID().toLongLong();
}

void VLServiceUpdateGitLabRepositoriesOperation::performFetchRequest()
{
    startFetchRequestWithPage(1);
    waitUntilLoaded();
}

void VLServiceUpdateGitLabRepositoriesOperation::startFetchRequestWithPage(qint64 page)
{
    const GitLabAPIClient client = VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials());
    const GitLabAPIClient::PageOptions options{page, 100};
    const auto completion =
        weakCompletion(&VLServiceUpdateGitLabRepositoriesOperation::apiClientDidReceiveResponse);
    startRequest([&] {
        return organizationAccountID().isNull()
                   ? client.fetchAllProjectsForCurrentUser(options, completion)
                   : client.fetchAllProjectsForGroup(m_groupID, options, completion);
    });
}

void VLServiceUpdateGitLabRepositoriesOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<GitLabAPIProject>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page;
    for (const GitLabAPIProject& project : response->result)
        page.append(std::make_shared<VLGitLabAPIProjectAdapter>(project));
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithPage(response->paging.nextPageNumber);
}
