#include "VLServicesCustomServiceAPIController.h"

#include "HostingAPIErrors.h"
#include "VLServiceAPIErrorMapper.h"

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
    // A git server is no API: a page that is not JSON, or an address it serves no page for (git
    // http-backend answers 404 at a repository's URL), still proves it took the credentials, as do a
    // bad request and a server error. A refusal (401, 403), no answer, or a connection that failed
    // below HTTP (a certificate nobody vouches for is among those) does not.
    const auto answered = [](int code) {
        return code == int(HostingAPIErrorCode::InvalidResponse) || code == 400 || code == 404 || code == 500;
    };
    if (!response.hasError() || answered(response.error->code())) {
        finishCheck(nullptr);
        return;
    }
    finishCheck(VLServiceAPIErrorMapper::customServiceAPIErrorMapper().mapAPIError(response.error));
}
