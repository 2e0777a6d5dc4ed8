/*
 * Checks Bitbucket Server credentials by requesting the users that match their user name, and
 * keeps the answer, good or bad, for later reading. A failure is mapped, put through host
 * validation and logged before it ends the check.
 */
#include "VLServicesStashAPIController.h"

#include "VLLog.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceErrors.h"

bool VLServicesStashAPIController::validateCredentials(const StashAPICredentials& credentials,
                                                       Completion completion)
{
    if (!beginCheck(std::move(completion)))
        return false;
    m_lastResponse.reset();
    m_apiClient.emplace(credentials);
    // The first lambda reads the caller's credentials by reference, so startRequest has to run it
    // before this method returns.
    startRequest<QList<StashAPIUser>>(
        [&](auto done) { return m_apiClient->fetchUsers(credentials.username, {}, std::move(done)); },
        [this](const auto& response) { controllerDidReceiveAPIResponse(response); });
    return true;
}

void VLServicesStashAPIController::controllerDidReceiveAPIResponse(
    const HostingAPIResponse<QList<StashAPIUser>>& response)
{
    m_lastResponse = response;
    if (!response.hasError()) {
        finishCheck(nullptr);
        return;
    }
    ErrorPtr error = VLServiceAPIErrorMapper::stashAPIErrorMapper().mapAPIError(response.error);
    error = withHostValidation(error);
    VLLog::write(VLLog::Category::Default,
                 QStringLiteral("Failed to authenticate with Bitbucket API server '%1': %2")
                     .arg(m_apiClient->credentials().serverURL.host(), error->debugDescription()));
    finishCheck(error);
}
