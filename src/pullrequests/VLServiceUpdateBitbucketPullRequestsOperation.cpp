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
        pageCompletion(&VLServiceUpdateBitbucketPullRequestsOperation::apiClientDidReceiveResponse);
    const auto nextPage = nextPageHandler(
        [this](const HostingAPIPaging& paging) { startFetchRequestWithNextPageURL(paging.nextPageURL); });
    startRequest([&] {
        return nextPageURL.isEmpty()
                   ? calls.fetchAllPullRequestsForUserWithUserID(m_accountID, m_repositoryName, completion,
                                                                 nextPage)
                   : calls.fetchAllPullRequestsWithPaginationURL(nextPageURL, completion, nextPage);
    });
}

void VLServiceUpdateBitbucketPullRequestsOperation::apiClientDidReceiveResponse(
    qint64 index, const HostingAPIResponse<QList<BitbucketAPIPullRequest>>* response)
{
    if (!response) {
        didReceivePage(index, std::nullopt);
        return;
    }
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    for (const BitbucketAPIPullRequest& pullRequest : response->result)
        page.pullRequests.append(std::make_shared<VLBitbucketAPIPullRequestAdapter>(pullRequest));
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::bitbucketAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(index, std::move(page));
}
