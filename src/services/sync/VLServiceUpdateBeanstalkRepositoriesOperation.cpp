#include "VLServiceUpdateBeanstalkRepositoriesOperation.h"

#include "VLBeanstalkAPIRepositoryAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"

void VLServiceUpdateBeanstalkRepositoriesOperation::startFetchRequest()
{
    const BeanstalkAPIClient client =
        VLServiceAPIClientFactory::beanstalkAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchAllRepositoriesForCurrentUser(
            weakCompletion(&VLServiceUpdateBeanstalkRepositoriesOperation::apiClientDidReceiveResponse));
    });
}

void VLServiceUpdateBeanstalkRepositoriesOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<BeanstalkAPIRepository>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page;
    for (const BeanstalkAPIRepository& repository : response->result)
        page.append(std::make_shared<VLBeanstalkAPIRepositoryAdapter>(repository));
    const ErrorPtr error =
        response->hasError() ? VLServiceAPIErrorMapper::beanstalkAPIErrorMapper().mapAPIError(response->error)
                             : nullptr;
    didReceivePage(error, response->statusCode, page, {});
}
