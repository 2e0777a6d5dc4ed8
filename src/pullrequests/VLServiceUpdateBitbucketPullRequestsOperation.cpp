#include "VLServiceUpdateBitbucketPullRequestsOperation.h"

#include "BitbucketAPIPullRequests.h"
#include "VLBitbucketAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateBitbucketPullRequestsOperation::readValues(const VLServiceRepository& serviceRepository,
                                                               const VLServiceAccount& owner)
{
    // The owner's UUID; a workspace known by its slug alone is addressed by it.
    m_accountID = !owner.accountID().isEmpty() ? owner.accountID() : owner.username();
    m_repositoryName = serviceRepository.name();
    return !m_accountID.isEmpty() && !m_repositoryName.isEmpty();
}

void VLServiceUpdateBitbucketPullRequestsOperation::performFetchRequest()
{
    startFetchRequestWithNextPageURL(QUrl());
    waitUntilLoaded();
}

void VLServiceUpdateBitbucketPullRequestsOperation::startFetchRequestWithNextPageURL(const QUrl& nextPageURL)
{
    const BitbucketAPIPullRequests calls(
        VLServiceAPIClientFactory::bitbucketAPIClient(serviceAccountCredentials()));
    const auto completion =
        weakCompletion(&VLServiceUpdateBitbucketPullRequestsOperation::apiClientDidReceiveResponse);
    startRequest([&] {
        return nextPageURL.isEmpty()
                   ? calls.fetchAllPullRequestsForUserWithUserID(m_accountID, m_repositoryName, completion)
                   : calls.fetchAllPullRequestsWithPaginationURL(nextPageURL, completion);
    });
}

void VLServiceUpdateBitbucketPullRequestsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<BitbucketAPIPullRequest>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page;
    for (const BitbucketAPIPullRequest& pullRequest : response->result)
        page.append(std::make_shared<VLBitbucketAPIPullRequestAdapter>(pullRequest));
    const ErrorPtr error =
        response->hasError() ? VLServiceAPIErrorMapper::bitbucketAPIErrorMapper().mapAPIError(response->error)
                             : nullptr;
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithNextPageURL(response->paging.nextPageURL);
}
