/*
 * Lists GitLab projects for the current user or one group through numbered pages. readValues has
 * to run first to supply the group ID. askNumberedPages receives a callable that makes the request
 * for a given page and place, and the handler returns the adapted page under that same place.
 */
#include "VLServiceUpdateGitLabRepositoriesOperation.h"

#include "VLGitLabAPIProjectAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePageEntries.h"

void VLServiceUpdateGitLabRepositoriesOperation::readValues(const VLServiceAccount&,
                                                            const VLServiceAccount* organization)
{
    // The stored account ID is text while the group request takes a number: "4217" becomes 4217,
    // and text that is not a whole number becomes 0.
    if (organization)
        m_groupID = organization->accountID().toLongLong();
}

void VLServiceUpdateGitLabRepositoriesOperation::startFetchRequest()
{
    const GitLabAPIClient client = VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials());
    askNumberedPages([this, client](qint64 page, qint64 place) {
        const GitLabAPIClient::PageOptions options{page, 100};
        const auto completion =
            pageCompletion(&VLServiceUpdateGitLabRepositoriesOperation::apiClientDidReceiveResponse, place);
        // The scope is decided by organizationAccountID, not by m_groupID, which is also 0 when no
        // group was read.
        return organizationAccountID().isNull()
                   ? client.fetchAllProjectsForCurrentUser(options, completion, numberedPageHead(place))
                   : client.fetchAllProjectsForGroup(m_groupID, options, completion, numberedPageHead(place));
    });
}

void VLServiceUpdateGitLabRepositoriesOperation::apiClientDidReceiveResponse(
    qint64 place, const HostingAPIResponse<QList<GitLabAPIProject>>* response)
{
    if (!response)
        return;
    Adapters page = adaptedPage<Adapters, VLGitLabAPIProjectAdapter>(response->result);
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    didReceiveNumberedPage(place, error, response->statusCode, page, response->paging);
}
