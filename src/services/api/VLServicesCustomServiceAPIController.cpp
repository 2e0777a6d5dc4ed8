#include "VLServicesCustomServiceAPIController.h"

#include "VLServiceAPIErrorMapper.h"
#include "VLServiceErrors.h"

bool VLServicesCustomServiceAPIController::validateCredentials(const CustomServiceAPICredentials& credentials,
                                                               Completion completion)
{
    if (!beginCheck(std::move(completion)))
        return false;
    m_apiClient.emplace(credentials);
    startRequest<QJsonDocument>([&](auto done) { return m_apiClient->fetchServerAddress(std::move(done)); },
                                [this](const auto& response) { controllerDidReceiveAPIResponse(response); });
    return true;
}

void VLServicesCustomServiceAPIController::controllerDidReceiveAPIResponse(
    const HostingAPIResponse<QJsonDocument>& response)
{
    m_lastResponse = response;
    // A page that is not JSON still proves the server answered the credentials.
    if (response.statusCode >= 200 && response.statusCode < 300) {
        finishCheck(nullptr);
        return;
    }
    finishCheck(response.hasError()
                    ? VLServiceAPIErrorMapper::customServiceAPIErrorMapper().mapAPIError(response.error)
                    : VLServiceErrors::serviceErrorWithCode(VLServiceErrorCode::VLServiceGenericAPIError));
}
