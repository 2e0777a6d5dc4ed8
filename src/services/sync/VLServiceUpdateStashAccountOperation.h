#pragma once

#include "HostingAPIResponse.h"
#include "StashAPIUser.h"
#include "VLServiceUpdateAccountOperation.h"

// The profile of a Bitbucket Server account: the user of the credentials' name among the users
// the name filters, letter case aside. None found: nothing to update.
class VLServiceUpdateStashAccountOperation : public VLServiceUpdateAccountOperation {
public:
    using VLServiceUpdateAccountOperation::VLServiceUpdateAccountOperation;

protected:
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<QList<StashAPIUser>>* response);
};
