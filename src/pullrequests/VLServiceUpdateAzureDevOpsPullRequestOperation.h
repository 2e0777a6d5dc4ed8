#pragma once

#include "AzureDevOpsAPIPullRequest.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdatePullRequestOperation.h"

// The pull request by its ID in the repository of its project, the project named by its ID.
class VLServiceUpdateAzureDevOpsPullRequestOperation : public VLServiceUpdatePullRequestOperation {
public:
    using VLServiceUpdatePullRequestOperation::VLServiceUpdatePullRequestOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
                    const VLServicePullRequest& servicePullRequest) override;
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<AzureDevOpsAPIPullRequest>* response);

    QString m_accountID;
    QString m_repositoryName;
    QString m_servicePullRequestIdentifier;
};
