/*
 * Collects the repositories of the current Bitbucket user or of one team, page by page. readValues
 * stores the team ID before the first request. startFetchRequest passes an empty URL to ask for
 * the first page, and the handler passes on the next-page URL while didReceivePage returns true.
 */
#include "VLServiceUpdateBitbucketRepositoriesOperation.h"

#include "VLBitbucketAPIRepositoryAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePageEntries.h"

void VLServiceUpdateBitbucketRepositoriesOperation::readValues(const VLServiceAccount&,
                                                               const VLServiceAccount* organization)
{
    if (organization)
        m_teamID = organization->accountID();
}

void VLServiceUpdateBitbucketRepositoriesOperation::startFetchRequest()
{
    startFetchRequestWithNextPageURL({});
}

void VLServiceUpdateBitbucketRepositoriesOperation::startFetchRequestWithNextPageURL(const QUrl& URL)
{
    const BitbucketAPIClient client =
        VLServiceAPIClientFactory::bitbucketAPIClient(serviceAccountCredentials());
    const auto completion =
        weakCompletion(&VLServiceUpdateBitbucketRepositoriesOperation::apiClientDidReceiveResponse);
    startRequest([&] {
        // A next-page URL takes precedence over the scope: it leads straight to the following
        // page, so neither the team ID nor the choice between user and team is needed again.
        if (!URL.isEmpty())
            return client.fetchAllRepositoriesWithPaginationURL(URL, completion);
        return organizationAccountID().isNull() ? client.fetchAllRepositoriesForCurrentUser(completion)
                                                : client.fetchAllRepositoriesForTeam(m_teamID, completion);
    });
}

void VLServiceUpdateBitbucketRepositoriesOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<BitbucketAPIRepository>>* response)
{
    // With no response there is no paging to follow, so the operation is marked loaded.
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page = adaptedPage<Adapters, VLBitbucketAPIRepositoryAdapter>(response->result);
    const ErrorPtr error =
        response->hasError() ? VLServiceAPIErrorMapper::bitbucketAPIErrorMapper().mapAPIError(response->error)
                             : nullptr;
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithNextPageURL(response->paging.nextPageURL);
}
