#pragma once

#include "AzureDevOpsAPIProject.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdateOrganizationsOperation.h"

// The projects of the organisation (or the server's collection, whose name each project then
// carries as its account name), page after page by continuation token.
class VLServiceUpdateAzureDevOpsProjectsOperation : public VLServiceUpdateOrganizationsOperation {
public:
    using VLServiceUpdateOrganizationsOperation::VLServiceUpdateOrganizationsOperation;

protected:
    void performFetchRequest() override;

private:
    void startFetchRequestWithContinuationToken(const QString& continuationToken);
    void apiClientDidReceiveResponse(const HostingAPIResponse<QList<AzureDevOpsAPIProject>>* response);
};
