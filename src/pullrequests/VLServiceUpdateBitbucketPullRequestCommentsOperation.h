#pragma once

#include "BitbucketAPIComment.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdatePullRequestCommentsOperation.h"

// The conversation of the pull request, page by page by the next URL each answer names; replies
// are linked to the comments they answer once every page arrived, so a reply on another page
// than its parent stays under it.
class VLServiceUpdateBitbucketPullRequestCommentsOperation
    : public VLServiceUpdatePullRequestCommentsOperation {
public:
    using VLServiceUpdatePullRequestCommentsOperation::VLServiceUpdatePullRequestCommentsOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
                    const VLServicePullRequest& servicePullRequest) override;
    void performFetchRequest() override;
    VLServicePullRequestCommentInfo::Infos
    treeOfCommentInfos(const VLServicePullRequestCommentInfo::Infos& collected) const override;

private:
    void apiClientDidReceiveResponse(qint64 place,
                                     const HostingAPIResponse<QList<BitbucketAPIComment>>* response);

    QString m_accountID;
    QString m_repositoryName;
    qint64 m_pullRequestID = 0;
};
