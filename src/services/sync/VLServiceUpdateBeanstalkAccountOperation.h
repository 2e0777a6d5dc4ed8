#pragma once

#include "BeanstalkAPIUser.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdateAccountOperation.h"

// The profile of a Beanstalk account: the current user.
class VLServiceUpdateBeanstalkAccountOperation : public VLServiceUpdateAccountOperation {
public:
    using VLServiceUpdateAccountOperation::VLServiceUpdateAccountOperation;

protected:
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<BeanstalkAPIUser>* response);
};
