#pragma once

#include "BitbucketAPIRepository.h"
#include "VLServiceCreateRepositoryOperation.h"

// Creates the repository through the Bitbucket API in the user's own workspace, or in the
// workspace of an organisation account.
class VLServiceCreateBitbucketRepositoryOperation : public VLServiceCreateRepositoryOperation {
public:
    using VLServiceCreateRepositoryOperation::VLServiceCreateRepositoryOperation;

protected:
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<BitbucketAPIRepository>* response);
};
