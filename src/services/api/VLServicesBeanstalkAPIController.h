#pragma once

#include "BeanstalkAPIClient.h"
#include "VLServicesAPIController.h"

// Proves Beanstalk credentials by asking for the current user. An account that does not answer
// ("not found", or not as the API does) is a wrong account name: code 7 saying so.
class VLServicesBeanstalkAPIController : public VLServicesAPIController {
public:
    // False, and nothing started, while a check runs.
    bool validateCredentials(const BeanstalkAPICredentials& credentials, Completion completion);

    const std::optional<BeanstalkAPIClient>& apiClient() const { return m_apiClient; }

private:
    void controllerDidReceiveAPIResponse(const HostingAPIResponse<BeanstalkAPIUser>& response);

    std::optional<BeanstalkAPIClient> m_apiClient;
};
