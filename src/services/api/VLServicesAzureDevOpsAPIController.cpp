/*
 * Signs in to an Azure DevOps server by fetching the current user and turns the answer into the
 * outcome of the check. The client sits in a member because the answer arrives through a callback,
 * and the failure log then reads the server's host from it.
 */
#include "VLServicesAzureDevOpsAPIController.h"

#include "VLLog.h"
#include "VLServiceAPIErrorMapper.h"

bool VLServicesAzureDevOpsAPIController::validateCredentials(const AzureDevOpsAPICredentials& credentials,
                                                             Completion completion)
{
    if (!beginCheck(std::move(completion)))
        return false;
    m_apiClient.emplace(credentials);
    startRequest<AzureDevOpsAPIUser>(
        [&](auto done) { return m_apiClient->fetchCurrentUser(std::move(done)); },
        [this](const auto& response) { controllerDidReceiveAPIResponse(response); });
    return true;
}

void VLServicesAzureDevOpsAPIController::controllerDidReceiveAPIResponse(
    const HostingAPIResponse<AzureDevOpsAPIUser>& response)
{
    m_lastResponse = response;
    if (!response.hasError()) {
        finishCheck(nullptr);
        return;
    }
    // The API error is mapped to a service error first, and withHostValidation works on that
    // result; the log and finishCheck both get the final one.
    const ErrorPtr error =
        withHostValidation(VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper().mapAPIError(response.error));
    VLLog::write(VLLog::Category::Default,
                 QStringLiteral("Failed to authenticate with Azure DevOps API server '%1': %2")
                     .arg(m_apiClient->credentials().serverURL.host(), error->debugDescription()));
    finishCheck(error);
}
