/*
 * Creates a Beanstalk repository with one request, then hands the base class either a mapped error
 * or an adapter around the answer. Sending and answering meet in waitUntilLoaded, which the
 * response handler ends.
 */
#include "VLServiceCreateBeanstalkRepositoryOperation.h"

#include "BeanstalkAPIRepositoryCreation.h"
#include "VLBeanstalkAPIRepositoryAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"

void VLServiceCreateBeanstalkRepositoryOperation::performFetchRequest()
{
    const BeanstalkAPIClient client =
        VLServiceAPIClientFactory::beanstalkAPIClient(serviceAccountCredentials());
    const auto& info = serviceRepositoryCreationInfo();
    // Only the name and the title are passed on; the description and the access type of the
    // creation info play no part here.
    const BeanstalkAPIRepositoryCreation::Parameters parameters{info.name, info.title};
    startRequest([&] {
        return BeanstalkAPIRepositoryCreation::createRepository(
            client, parameters,
            weakCompletion(&VLServiceCreateBeanstalkRepositoryOperation::apiClientDidReceiveResponse));
    });
    waitUntilLoaded();
}

void VLServiceCreateBeanstalkRepositoryOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<BeanstalkAPIRepository>* response)
{
    if (response && response->hasError()) {
        setResponseError(VLServiceAPIErrorMapper::beanstalkAPIErrorMapper().mapAPIError(response->error));
    } else if (response) {
        appendAnswerProgress(response->statusCode);
        setCreatedServiceRepository(std::make_shared<VLBeanstalkAPIRepositoryAdapter>(response->result));
    }
    // Needed after a null response as well, which sets neither error nor repository.
    setLoaded();
}
