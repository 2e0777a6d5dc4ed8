/*
 * Checks GitLab credentials by trying the service type's API versions in list order, one request
 * at a time. The caller's credentials and the position in the list are kept in members between
 * attempts, and the response handler either starts the next version or ends the check. The kept
 * credentials are dropped before finishCheck on success and on failure alike.
 */
#include "VLServicesGitLabAPIController.h"

#include "VLLog.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceDefaults.h"
#include "VLServiceDefaultsManager.h"
#include "VLServiceErrors.h"

VLServicesGitLabAPIController::VLServicesGitLabAPIController(VLServiceType serviceType)
    : m_serviceType(serviceType)
{
}

bool VLServicesGitLabAPIController::validateCredentials(const GitLabAPICredentials& credentials,
                                                        Completion completion)
{
    if (!beginCheck(std::move(completion)))
        return false;
    m_currentAPICredentials = credentials;
    const VLServiceDefaults* defaults =
        VLServiceDefaultsManager::defaultManager().serviceDefaultsForServiceType(m_serviceType);
    // A service type without defaults gives an empty list; value(0, 0) then yields version 0, so
    // one request is still made.
    m_apiVersions = defaults ? defaults->supportedAPIVersions : QList<quint64>();
    m_apiVersionIndex = 0;
    validateCredentialsWithAPIVersion(m_apiVersions.value(0, 0));
    return true;
}

void VLServicesGitLabAPIController::validateCredentialsWithAPIVersion(quint64 version)
{
    // The version is set on a copy, so the kept credentials stay as the caller gave them for the
    // next attempt.
    GitLabAPICredentials credentials = *m_currentAPICredentials;
    credentials.serverAPIVersion = version;
    m_serverAPIVersion = version;
    m_apiClient.emplace(credentials);
    startRequest<GitLabAPIUser>(
        [&](auto done) { return m_apiClient->fetchCurrentUser(std::move(done)); },
        [this](const auto& response) { controllerDidReceiveValidateCredentialsAPIResponse(response); });
}

void VLServicesGitLabAPIController::controllerDidReceiveValidateCredentialsAPIResponse(
    const HostingAPIResponse<GitLabAPIUser>& response)
{
    m_lastResponse = response;
    if (!response.hasError()) {
        m_currentAPICredentials.reset();
        finishCheck(nullptr);
        return;
    }
    // Mapped but not yet host-validated: the test below looks for the not-found and
    // invalid-response codes, which withHostValidation would replace.
    const ErrorPtr mapped = VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response.error);
    // Only a version the server does not speak (not found, or no API answer) moves on to an older
    // one; any other answer, a refused token above all, is the server's word.
    const bool versionNotSpoken =
        VLServiceErrors::isServiceError(mapped, VLServiceErrorCode::VLServiceResourceNotFoundError) ||
        VLServiceErrors::isServiceError(mapped, VLServiceErrorCode::VLServiceInvalidResponseError);
    // With two versions, a first failure at index 0 passes (1 < 2) and moves to index 1; a second
    // one does not (2 < 2) and is reported. An empty list does not pass either.
    if (versionNotSpoken && m_apiVersionIndex + 1 < m_apiVersions.size()) {
        validateCredentialsWithAPIVersion(m_apiVersions.at(++m_apiVersionIndex));
        return;
    }
    m_currentAPICredentials.reset();
    const ErrorPtr error = withHostValidation(mapped);
    VLLog::write(VLLog::Category::Default,
                 QStringLiteral("Failed to authenticate with GitLab API server '%1': %2")
                     .arg(m_apiClient->credentials().serverURL.host(), error->debugDescription()));
    finishCheck(error);
}
