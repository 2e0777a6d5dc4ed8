#pragma once

#include "AzureDevOpsAPIUser.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdateAccountOperation.h"

// The profile of an Azure DevOps or Azure DevOps Server account: the user the credentials sign in
// as.
class VLServiceUpdateAzureDevOpsAccountOperation : public VLServiceUpdateAccountOperation {
public:
    using VLServiceUpdateAccountOperation::VLServiceUpdateAccountOperation;

protected:
    void performFetchRequest() override;

private:
    void apiClientDidReceiveUserResponse(const HostingAPIResponse<AzureDevOpsAPIUser>* response);
};
