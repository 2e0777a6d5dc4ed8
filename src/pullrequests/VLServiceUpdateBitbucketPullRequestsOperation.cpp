/*
 * Collects the pull requests of a Bitbucket repository by following the next-page URL of each
 * answer. readValues settles how the owner is addressed, performFetchRequest supplies the closure
 * that asks for a page and waits, and the completion converts each answer into adapters and passes
 * it on with its place and paging. That paging is what carries the URL for the following request.
 */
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
    // Because of the fallback above, the owner is missing here only when both its ID and its
    // username are empty.
    return !m_accountID.isEmpty() && !m_repositoryName.isEmpty();
}

void VLServiceUpdateBitbucketPullRequestsOperation::performFetchRequest()
{
    const BitbucketAPIPullRequests calls(
        VLServiceAPIClientFactory::bitbucketAPIClient(serviceAccountCredentials()));
    askLinkedPages([this, calls](const HostingAPIPaging& paging, qint64 place,
                                 const HostingAPIClient::PagingHandler& nextPage) {
        const auto completion = pageCompletion(
            &VLServiceUpdateBitbucketPullRequestsOperation::apiClientDidReceiveResponse, place);
        // An empty URL means the first page, which is built from owner and name. With a URL
        // present, the request is made from it and the two members are not consulted.
        return paging.nextPageURL.isEmpty()
                   ? calls.fetchAllPullRequestsForUserWithUserID(m_accountID, m_repositoryName, completion,
                                                                 nextPage)
                   : calls.fetchAllPullRequestsWithPaginationURL(paging.nextPageURL, completion, nextPage);
    });
    waitUntilLoaded();
}

void VLServiceUpdateBitbucketPullRequestsOperation::apiClientDidReceiveResponse(
    qint64 place, const HostingAPIResponse<QList<BitbucketAPIPullRequest>>* response)
{
    // A missing response leaves nothing to put in a page, so didReceivePage is not called for this
    // place.
    if (!response)
        return;
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    for (const BitbucketAPIPullRequest& pullRequest : response->result)
        page.pullRequests.append(std::make_shared<VLBitbucketAPIPullRequestAdapter>(pullRequest));
    // The error is mapped after the entries are read, and the page goes on with both, so the
    // receiver must look at page.error before taking the entries as complete.
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::bitbucketAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(place, std::move(page));
}
