/*
 * Lists Beanstalk repositories through one request, whose response is handled in
 * apiClientDidReceiveResponse.
 */
#pragma once

#include "BeanstalkAPIRepository.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdateRepositoriesOperation.h"

// The account's repositories, in one request; an account has no organisations.
class VLServiceUpdateBeanstalkRepositoriesOperation : public VLServiceUpdateRepositoriesOperation {
public:
    using VLServiceUpdateRepositoriesOperation::VLServiceUpdateRepositoriesOperation;

protected:
    // Left empty because the request is made for the current user and needs no value from the
    // account or an organisation.
    void readValues(const VLServiceAccount&, const VLServiceAccount*) override {}
    void startFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<QList<BeanstalkAPIRepository>>* response);
};
