#pragma once

#include "BeanstalkAPIRepository.h"
#include "VLServiceCreateRepositoryOperation.h"

// Creates a Git repository through the Beanstalk API in the account.
class VLServiceCreateBeanstalkRepositoryOperation : public VLServiceCreateRepositoryOperation {
public:
    using VLServiceCreateRepositoryOperation::VLServiceCreateRepositoryOperation;

protected:
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<BeanstalkAPIRepository>* response);
};
