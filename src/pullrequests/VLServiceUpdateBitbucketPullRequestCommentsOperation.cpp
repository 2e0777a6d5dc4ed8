/*
 * Collects the comments on a Bitbucket pull request and arranges them into a tree. Pages are asked
 * for through askLinkedPages, and each answer is converted into a flat list of comment infos that
 * goes to didReceivePage. The parent links are left to treeOfCommentInfos, which works on the
 * collected list and not on a single page.
 */
#include "VLServiceUpdateBitbucketPullRequestCommentsOperation.h"

#include "BitbucketAPIPullRequests.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateBitbucketPullRequestCommentsOperation::readValues(
    const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
    const VLServicePullRequest& servicePullRequest)
{
    // The account ID is preferred and the username stands in when there is none, so the owner is
    // refused below only if both are empty.
    m_accountID = !owner.accountID().isEmpty() ? owner.accountID() : owner.username();
    m_repositoryName = serviceRepository.name();
    // Text that is not a number parses to 0, which the check for a positive ID then refuses.
    m_pullRequestID = servicePullRequest.identifier().toLongLong();
    return !m_accountID.isEmpty() && !m_repositoryName.isEmpty() && m_pullRequestID > 0;
}

void VLServiceUpdateBitbucketPullRequestCommentsOperation::performFetchRequest()
{
    const BitbucketAPIPullRequests calls(
        VLServiceAPIClientFactory::bitbucketAPIClient(serviceAccountCredentials()));
    askLinkedPages([this, calls](const HostingAPIPaging& paging, qint64 place,
                                 const HostingAPIClient::PagingHandler& nextPage) {
        const auto completion = pageCompletion(
            &VLServiceUpdateBitbucketPullRequestCommentsOperation::apiClientDidReceiveResponse, place);
        // The first page is addressed by owner, repository and pull request ID. A later one is
        // asked for by the URL from the paging alone, so none of those members are used for it.
        return paging.nextPageURL.isEmpty()
                   ? calls.fetchAllCommentsForUserWithUserID(m_accountID, m_repositoryName, m_pullRequestID,
                                                             completion, nextPage)
                   : calls.fetchAllCommentsWithPaginationURL(paging.nextPageURL, completion, nextPage);
    });
    waitUntilLoaded();
}

void VLServiceUpdateBitbucketPullRequestCommentsOperation::apiClientDidReceiveResponse(
    qint64 place, const HostingAPIResponse<QList<BitbucketAPIComment>>* response)
{
    if (!response)
        return;
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    // Each page's comments as they come; the tree is built once, over all of them.
    for (const BitbucketAPIComment& comment : response->result)
        if (auto info = VLServicePullRequestCommentInfo::commentInfoFromBitbucketAPIComment(comment))
            page.comments.append(std::move(info));
    // Counts what the server sent, not what was kept: if 50 comments arrive and 3 give no info,
    // comments holds 47 while entries is 50.
    page.entries = response->result.size();
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::bitbucketAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(place, std::move(page));
}

// Page handling leaves the infos unlinked, so this is the step that gives them their structure.
VLServicePullRequestCommentInfo::Infos
VLServiceUpdateBitbucketPullRequestCommentsOperation::treeOfCommentInfos(
    const VLServicePullRequestCommentInfo::Infos& collected) const
{
    return VLServicePullRequestCommentInfo::treeOfCommentInfos(collected);
}
