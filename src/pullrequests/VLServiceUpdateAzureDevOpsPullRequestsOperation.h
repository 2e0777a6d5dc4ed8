#pragma once

#include "AzureDevOpsAPIPullRequest.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdatePullRequestsOperation.h"

// Pages of 100 of the repository of a project (the owner, named by its name), each next page named
// by the continuation token of the one before.
class VLServiceUpdateAzureDevOpsPullRequestsOperation : public VLServiceUpdatePullRequestsOperation {
public:
    using VLServiceUpdatePullRequestsOperation::VLServiceUpdatePullRequestsOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner) override;
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(qint64 place,
                                     const HostingAPIResponse<QList<AzureDevOpsAPIPullRequest>>* response);

    QString m_accountUsername;
    QString m_repositoryName;
};
