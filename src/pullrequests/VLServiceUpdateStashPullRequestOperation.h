#pragma once

#include "HostingAPIResponse.h"
#include "StashAPIPullRequest.h"
#include "VLServiceUpdatePullRequestOperation.h"

// The pull request by its ID in the repository of a project (by its key) or of a user ("~" and
// the user's name).
class VLServiceUpdateStashPullRequestOperation : public VLServiceUpdatePullRequestOperation {
public:
    using VLServiceUpdatePullRequestOperation::VLServiceUpdatePullRequestOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
                    const VLServicePullRequest& servicePullRequest) override;
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<StashAPIPullRequest>* response);

    QString m_projectKey;
    QString m_repositoryName;
    qint64 m_servicePullRequestNumber = 0;
};
