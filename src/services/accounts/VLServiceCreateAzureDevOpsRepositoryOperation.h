#pragma once

#include "AzureDevOpsAPIRepository.h"
#include "VLServiceCreateRepositoryOperation.h"

// Creates the repository through the Azure DevOps API in the project of a project account; a user
// account holds no repositories there, so it fails before any request.
class VLServiceCreateAzureDevOpsRepositoryOperation : public VLServiceCreateRepositoryOperation {
public:
    using VLServiceCreateRepositoryOperation::VLServiceCreateRepositoryOperation;

protected:
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<AzureDevOpsAPIRepository>* response);
};
