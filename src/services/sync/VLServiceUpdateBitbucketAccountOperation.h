#pragma once

#include "BitbucketAPIUser.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdateAccountOperation.h"

// The profile of a Bitbucket account: the current user.
class VLServiceUpdateBitbucketAccountOperation : public VLServiceUpdateAccountOperation {
public:
    using VLServiceUpdateAccountOperation::VLServiceUpdateAccountOperation;

protected:
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<BitbucketAPIUser>* response);
};
