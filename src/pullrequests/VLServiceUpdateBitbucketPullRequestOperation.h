#pragma once

#include "BitbucketAPIPullRequest.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdatePullRequestOperation.h"

// The pull request by its ID in the repository of its owner (by the owner's UUID).
class VLServiceUpdateBitbucketPullRequestOperation : public VLServiceUpdatePullRequestOperation {
public:
    using VLServiceUpdatePullRequestOperation::VLServiceUpdatePullRequestOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
                    const VLServicePullRequest& servicePullRequest) override;
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<BitbucketAPIPullRequest>* response);

    QString m_accountID;
    QString m_repositoryName;
    qint64 m_servicePullRequestNumber = 0;
};
