#pragma once

#include "HostingAPIResponse.h"
#include "StashAPIUser.h"
#include "VLServiceUpdateOrganizationsOperation.h"

// The projects the user can see, in pages of 100 from an offset.
class VLServiceUpdateStashProjectsOperation : public VLServiceUpdateOrganizationsOperation {
public:
    using VLServiceUpdateOrganizationsOperation::VLServiceUpdateOrganizationsOperation;

protected:
    void performFetchRequest() override;

private:
    void startFetchRequestWithPageOffset(qint64 offset);
    void apiClientDidReceiveResponse(const HostingAPIResponse<QList<StashAPIUser>>* response);
};
