#pragma once

#include "StashAPIRepository.h"
#include "VLServiceCreateRepositoryOperation.h"

// Creates the repository through the Bitbucket Server API in the user's personal project, or in
// the project of an organisation account (known by its key).
class VLServiceCreateStashRepositoryOperation : public VLServiceCreateRepositoryOperation {
public:
    using VLServiceCreateRepositoryOperation::VLServiceCreateRepositoryOperation;

protected:
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<StashAPIRepository>* response);
};
