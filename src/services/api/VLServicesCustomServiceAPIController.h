#pragma once

#include "CustomServiceAPIClient.h"
#include "VLServicesAPIController.h"

// Proves credentials for a server of no known kind: only an answer of status 2xx to the address
// with the credentials validates, whatever its body. Every other answer (an error status, no
// answer, a certificate nobody vouches for) is the failure it is.
class VLServicesCustomServiceAPIController : public VLServicesAPIController {
public:
    // False, and nothing started, while a check runs.
    bool validateCredentials(const CustomServiceAPICredentials& credentials, Completion completion);

    const std::optional<CustomServiceAPIClient>& apiClient() const { return m_apiClient; }
    const std::optional<HostingAPIResponse<QJsonDocument>>& lastResponse() const { return m_lastResponse; }

private:
    void controllerDidReceiveAPIResponse(const HostingAPIResponse<QJsonDocument>& response);

    std::optional<CustomServiceAPIClient> m_apiClient;
    std::optional<HostingAPIResponse<QJsonDocument>> m_lastResponse;
};
