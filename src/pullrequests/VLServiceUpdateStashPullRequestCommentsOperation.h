#pragma once

#include "HostingAPIResponse.h"
#include "StashAPIPullRequests.h"
#include "VLServiceUpdatePullRequestCommentsOperation.h"

// The conversation of the pull request from its activities, pages of 100 from an offset; each
// thread arrives nested, replies beneath the comments they answer.
class VLServiceUpdateStashPullRequestCommentsOperation : public VLServiceUpdatePullRequestCommentsOperation {
public:
    using VLServiceUpdatePullRequestCommentsOperation::VLServiceUpdatePullRequestCommentsOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
                    const VLServicePullRequest& servicePullRequest) override;
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(qint64 place,
                                     const HostingAPIResponse<StashAPIPullRequests::CommentsPage>* response);

    QString m_projectKey;
    QString m_repositoryName;
    qint64 m_pullRequestID = 0;
};
