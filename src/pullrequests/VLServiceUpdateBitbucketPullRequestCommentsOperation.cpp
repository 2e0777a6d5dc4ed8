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
    m_accountID = !owner.accountID().isEmpty() ? owner.accountID() : owner.username();
    m_repositoryName = serviceRepository.name();
    m_pullRequestID = servicePullRequest.identifier().toLongLong();
    return !m_accountID.isEmpty() && !m_repositoryName.isEmpty() && m_pullRequestID > 0;
}

void VLServiceUpdateBitbucketPullRequestCommentsOperation::performFetchRequest()
{
    startFetchRequestWithNextPageURL(QUrl());
    waitUntilLoaded();
}

void VLServiceUpdateBitbucketPullRequestCommentsOperation::startFetchRequestWithNextPageURL(const QUrl& nextPageURL)
{
    const BitbucketAPIPullRequests calls(VLServiceAPIClientFactory::bitbucketAPIClient(serviceAccountCredentials()));
    const auto completion =
        weakCompletion(&VLServiceUpdateBitbucketPullRequestCommentsOperation::apiClientDidReceiveResponse);
    startRequest([&] {
        return nextPageURL.isEmpty()
                   ? calls.fetchAllCommentsForUserWithUserID(m_accountID, m_repositoryName, m_pullRequestID,
                                                             completion)
                   : calls.fetchAllCommentsWithPaginationURL(nextPageURL, completion);
    });
}

void VLServiceUpdateBitbucketPullRequestCommentsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<BitbucketAPIComment>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    const ErrorPtr error =
        response->hasError() ? VLServiceAPIErrorMapper::bitbucketAPIErrorMapper().mapAPIError(response->error)
                             : nullptr;
    // Each page's comments as they come; the tree is built once, over all of them.
    VLServicePullRequestCommentInfo::Infos page;
    for (const BitbucketAPIComment& comment : response->result)
        if (auto info = VLServicePullRequestCommentInfo::commentInfoFromBitbucketAPIComment(comment))
            page.append(std::move(info));
    if (didReceivePage(error, response->statusCode, page, response->result.size(), response->paging))
        startFetchRequestWithNextPageURL(response->paging.nextPageURL);
}

VLServicePullRequestCommentInfo::Infos VLServiceUpdateBitbucketPullRequestCommentsOperation::treeOfCommentInfos(
    const VLServicePullRequestCommentInfo::Infos& collected) const
{
    return VLServicePullRequestCommentInfo::treeOfCommentInfos(collected);
}
