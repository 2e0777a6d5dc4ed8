#pragma once

#include "HostingAPIResponse.h"
#include "StashAPIPullRequest.h"
#include "VLServiceUpdatePullRequestsOperation.h"

// Pages of 100 from an offset: a project's repository by the project's key, a personal one by its
// user's name.
class VLServiceUpdateStashPullRequestsOperation : public VLServiceUpdatePullRequestsOperation {
public:
    using VLServiceUpdatePullRequestsOperation::VLServiceUpdatePullRequestsOperation;

protected:
    bool readValues(const VLServiceRepository& serviceRepository, const VLServiceAccount& owner) override;
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(qint64 place,
                                     const HostingAPIResponse<QList<StashAPIPullRequest>>* response);

    bool m_ownerIsProject = false;
    QString m_accountUsername;
    QString m_repositoryName;
};
