#pragma once

#include "GitLabAPIGroup.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdateOrganizationsOperation.h"

// The groups the user can reach, sub-groups included, in pages of 100.
class VLServiceUpdateGitLabGroupsOperation : public VLServiceUpdateOrganizationsOperation {
public:
    using VLServiceUpdateOrganizationsOperation::VLServiceUpdateOrganizationsOperation;

protected:
    void performFetchRequest() override;

private:
    void startFetchRequestWithPage(qint64 page);
    void apiClientDidReceiveResponse(const HostingAPIResponse<QList<GitLabAPIGroup>>* response);
};
