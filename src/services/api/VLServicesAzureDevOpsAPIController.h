#pragma once

#include "AzureDevOpsAPIClient.h"
#include "VLServicesAPIController.h"

// Proves Azure DevOps and Azure DevOps Server credentials by asking for the user they sign in as.
// A host that answers "not found" or not as the API does is the host-validation error (5).
class VLServicesAzureDevOpsAPIController : public VLServicesAPIController {
public:
    // False, and nothing started, while a check runs.
    bool validateCredentials(const AzureDevOpsAPICredentials& credentials, Completion completion);

    const std::optional<AzureDevOpsAPIClient>& apiClient() const { return m_apiClient; }
    const std::optional<HostingAPIResponse<AzureDevOpsAPIUser>>& lastResponse() const
    {
        return m_lastResponse;
    }

private:
    void controllerDidReceiveAPIResponse(const HostingAPIResponse<AzureDevOpsAPIUser>& response);

    std::optional<AzureDevOpsAPIClient> m_apiClient;
    std::optional<HostingAPIResponse<AzureDevOpsAPIUser>> m_lastResponse;
};
