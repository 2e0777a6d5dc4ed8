#include "VLServicesGitHubAPIController.h"

#include "VLServiceAPIErrorMapper.h"
#include "VLServiceErrors.h"

#include <QCoreApplication>

bool VLServicesGitHubAPIController::validateCredentials(const GitHubAPICredentials& credentials,
                                                        Completion completion)
{
    if (!beginCheck(std::move(completion)))
        return false;
    m_apiClient.emplace(credentials);
    startRequest<GitHubAPIAccount>(
        [&](auto done) { return m_apiClient->fetchCurrentUser(std::move(done)); },
        [this](const auto& response) { controllerDidReceiveValidateCredentialsAPIResponse(response); });
    return true;
}

void VLServicesGitHubAPIController::controllerDidReceiveValidateCredentialsAPIResponse(
    const HostingAPIResponse<GitHubAPIAccount>& response)
{
    m_lastResponse = response;
    finishCheck(response.hasError() ? serviceErrorWithCredentialsCheckError(
                                          response.error, m_apiClient->credentials().isEnterpriseServer)
                                    : nullptr);
}

ErrorPtr VLServicesGitHubAPIController::serviceErrorWithCredentialsCheckError(const ErrorPtr& apiError,
                                                                              bool isEnterpriseServer)
{
    const int code = apiError->code();
    if (!isEnterpriseServer || (code != int(HostingAPIErrorCode::InvalidResponse) && code != 404))
        return VLServiceAPIErrorMapper::gitHubAPIErrorMapper().mapAPIError(apiError);
    return VLServiceErrors::serviceErrorWithCode(
        VLServiceErrorCode::VLServiceAuthenticationError,
        {{QString::fromLatin1(ErrorDescriptionKey),
          QCoreApplication::translate("VLServicesGitHubAPIController",
                                      "Can't Connect to GitHub Enterprise Server")},
         {QString::fromLatin1(ErrorFailureReasonKey),
          QCoreApplication::translate("VLServicesGitHubAPIController",
                                      "The host is not a GitHub Enterprise server.")},
         {QString::fromLatin1(ErrorUnderlyingErrorKey),
          variantFromError(VLServiceAPIErrorMapper::obfuscateAPIError(apiError))}});
}
