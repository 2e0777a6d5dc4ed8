#pragma once

#include "AzureDevOpsAPIPullRequestCommentThread.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdatePullRequestCommentsOperation.h"

// The comment threads of the pull request, each next page named by the continuation token of the
// one before; a thread is one top comment with the thread's later comments beneath it.
class VLServiceUpdateAzureDevOpsPullRequestCommentsOperation
    : public VLServiceUpdatePullRequestCommentsOperation {
public:
    using VLServiceUpdatePullRequestCommentsOperation::VLServiceUpdatePullRequestCommentsOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
                    const VLServicePullRequest& servicePullRequest) override;
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(
        qint64 place, const HostingAPIResponse<QList<AzureDevOpsAPIPullRequestCommentThread>>* response);

    QString m_accountUsername;
    QString m_repositoryName;
    qint64 m_pullRequestNumber = 0;
};
