#pragma once

#include "GitLabAPIMergeRequest.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdatePullRequestsOperation.h"

// Pages of 100 merge requests of a project, addressed by its owner's path and its own.
class VLServiceUpdateGitLabPullRequestsOperation : public VLServiceUpdatePullRequestsOperation {
public:
    using VLServiceUpdatePullRequestsOperation::VLServiceUpdatePullRequestsOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner) override;
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(qint64 place,
                                     const HostingAPIResponse<QList<GitLabAPIMergeRequest>>* response);

    QString m_accountUsername;
    QString m_projectName;
};
