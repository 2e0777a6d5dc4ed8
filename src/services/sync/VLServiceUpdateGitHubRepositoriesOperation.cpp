/*
 * Lists GitHub repositories for the current user or one organisation through numbered pages.
 * startFetchRequest hands askNumberedPages a callable that builds one request from a page number
 * and a place. The same place comes back to the handler, which passes it to didReceiveNumberedPage
 * with the adapted entries.
 */
#include "VLServiceUpdateGitHubRepositoriesOperation.h"

#include "VLGitHubAPIRepositoryAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePageEntries.h"

void VLServiceUpdateGitHubRepositoriesOperation::readValues(const VLServiceAccount&,
                                                            const VLServiceAccount* organization)
{
    // The organisation is addressed by its username, not its account ID; in the user scope the
    // name is not used.
    if (organization)
        m_organizationName = organization->username();
}

void VLServiceUpdateGitHubRepositoriesOperation::startFetchRequest()
{
    const GitHubAPIClient client = VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials());
    // The client is copied into the callable, which therefore does not depend on this function's
    // local variable.
    askNumberedPages([this, client](qint64 page, qint64 place) {
        const GitHubAPIClient::PageOptions options{page, 100};
        const auto completion =
            pageCompletion(&VLServiceUpdateGitHubRepositoriesOperation::apiClientDidReceiveResponse, place);
        return organizationAccountID().isNull()
                   ? client.fetchAllRepositoriesForCurrentUser(options, completion, numberedPageHead(place))
                   : client.fetchAllRepositoriesForOrganization(m_organizationName, options, completion,
                                                                numberedPageHead(place));
    });
}

void VLServiceUpdateGitHubRepositoriesOperation::apiClientDidReceiveResponse(
    qint64 place, const HostingAPIResponse<QList<GitHubAPIRepository>>* response)
{
    if (!response)
        return;
    Adapters page = adaptedPage<Adapters, VLGitHubAPIRepositoryAdapter>(response->result);
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    didReceiveNumberedPage(place, error, response->statusCode, page, response->paging);
}
