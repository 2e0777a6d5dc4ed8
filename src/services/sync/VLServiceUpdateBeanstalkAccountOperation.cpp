#include "VLServiceUpdateBeanstalkAccountOperation.h"

#include "VLBeanstalkAPIUserAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"

void VLServiceUpdateBeanstalkAccountOperation::performFetchRequest()
{
    const BeanstalkAPIClient client =
        VLServiceAPIClientFactory::beanstalkAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchCurrentUser(
            weakCompletion(&VLServiceUpdateBeanstalkAccountOperation::apiClientDidReceiveResponse));
    });
    waitUntilLoaded();
}

void VLServiceUpdateBeanstalkAccountOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<BeanstalkAPIUser>* response)
{
    if (response && response->hasError()) {
        setResponseError(VLServiceAPIErrorMapper::beanstalkAPIErrorMapper().mapAPIError(response->error));
    } else if (response) {
        appendAnswerProgress(response->statusCode);
        setFetchedAccount(std::make_shared<VLBeanstalkAPIUserAdapter>(response->result));
    }
    setLoaded();
}
