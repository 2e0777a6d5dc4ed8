#pragma once

#include "BitbucketAPIUser.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdateOrganizationsOperation.h"

// The teams (workspaces) the user is a member of, in pages of 100.
class VLServiceUpdateBitbucketTeamsOperation : public VLServiceUpdateOrganizationsOperation {
public:
    using VLServiceUpdateOrganizationsOperation::VLServiceUpdateOrganizationsOperation;

protected:
    void performFetchRequest() override;

private:
    void startFetchRequestWithPage(qint64 page);
    void apiClientDidReceiveResponse(const HostingAPIResponse<QList<BitbucketAPIUser>>* response);
};
