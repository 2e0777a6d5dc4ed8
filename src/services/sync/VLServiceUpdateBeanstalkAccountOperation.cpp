/*
 * Fetches the current Beanstalk user: performFetchRequest sends one request and waits for the
 * operation to be loaded, and the completion hands the response to takeAccountResponse.
 */
#include "VLServiceUpdateBeanstalkAccountOperation.h"

#include "VLBeanstalkAPIUserAdapter.h"
#include "VLServiceAPIClientFactory.h"

void VLServiceUpdateBeanstalkAccountOperation::performFetchRequest()
{
    const BeanstalkAPIClient client =
        VLServiceAPIClientFactory::beanstalkAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchCurrentUser(
            weakCompletion(&VLServiceUpdateBeanstalkAccountOperation::apiClientDidReceiveResponse));
    });
    // The wait has to follow startRequest; before it, no request would be under way to end the
    // wait.
    waitUntilLoaded();
}

void VLServiceUpdateBeanstalkAccountOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<BeanstalkAPIUser>* response)
{
    takeAccountResponse<VLBeanstalkAPIUserAdapter>(response,
                                                   VLServiceAPIErrorMapper::beanstalkAPIErrorMapper());
}
