/*
 * Fetches the repositories of a Beanstalk account with a single request. startFetchRequest sends
 * it, and the handler converts the result and any error and passes both to didReceivePage.
 */
#include "VLServiceUpdateBeanstalkRepositoriesOperation.h"

#include "VLBeanstalkAPIRepositoryAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServicePageEntries.h"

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
    // A null response has no result to adapt, so loading ends here.
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page = adaptedPage<Adapters, VLBeanstalkAPIRepositoryAdapter>(response->result);
    const ErrorPtr error =
        response->hasError() ? VLServiceAPIErrorMapper::beanstalkAPIErrorMapper().mapAPIError(response->error)
                             : nullptr;
    // Empty paging is passed and the return value is ignored, because this operation has no second
    // request to send.
    didReceivePage(error, response->statusCode, page, {});
}
