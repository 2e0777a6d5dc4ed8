#include "VLServiceUpdateStashRepositoriesOperation.h"

#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePageEntries.h"
#include "VLStashAPIRepositoryAdapter.h"

void VLServiceUpdateStashRepositoriesOperation::readValues(const VLServiceAccount& account,
                                                           const VLServiceAccount* organization)
{
    m_userslug = account.slug();
    if (organization)
        m_projectKey = organization->slug();
}

void VLServiceUpdateStashRepositoriesOperation::startFetchRequest()
{
    startFetchRequestWithPageOffset(0);
}

void VLServiceUpdateStashRepositoriesOperation::startFetchRequestWithPageOffset(qint64 offset)
{
    const StashAPIClient client = VLServiceAPIClientFactory::stashAPIClient(serviceAccountCredentials());
    const StashAPIClient::PageOptions options{offset, 100};
    const auto completion =
        weakCompletion(&VLServiceUpdateStashRepositoriesOperation::apiClientDidReceiveResponse);
    startRequest([&] {
        return organizationAccountID().isNull()
                   ? client.fetchAllRepositoriesForUser(m_userslug, options, completion)
                   : client.fetchAllRepositoriesForProject(m_projectKey, options, completion);
    });
}

void VLServiceUpdateStashRepositoriesOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<StashAPIRepository>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page = adaptedPage<Adapters, VLStashAPIRepositoryAdapter>(response->result);
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::stashAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithPageOffset(response->paging.nextPageOffset);
}
