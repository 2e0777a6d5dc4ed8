#pragma once

#include "GitHubAPIAuthorization.h"
#include "GitHubAPIClient.h"
#include "VLServicesAPIController.h"

// Proves GitHub and GitHub Enterprise credentials (a personal access or OAuth token) by asking
// for the current user. A server that answers "not found" or not as the API does is not a GitHub
// Enterprise server: code 7 saying so; every other failure is the API error mapped, whose
// underlying error keeps the API's own code (422, 40102).
class VLServicesGitHubAPIController : public VLServicesAPIController {
public:
    // False, and nothing started, while a check runs.
    bool validateCredentials(const GitHubAPICredentials& credentials, Completion completion);

    // Of the latest check: the client it used and the answer it got (the user it signs in as).
    const std::optional<GitHubAPIClient>& apiClient() const { return m_apiClient; }
    const std::optional<HostingAPIResponse<GitHubAPIAccount>>& lastResponse() const { return m_lastResponse; }

    // An Enterprise server's authorization records of the user signed in by name and password:
    // one created (`lastAuthorization`), all of them listed page by page (`lastAuthorizations`),
    // one deleted. Failures as for a check; false, and nothing started, while a request runs.
    bool createAuthorization(const GitHubAPICredentials& credentials,
                             const GitHubAPIAuthorizationRequest& wanted, Completion completion);
    bool fetchAllAuthorizations(const GitHubAPICredentials& credentials, Completion completion);
    bool deleteAuthorization(const GitHubAPIAuthorization& authorization,
                             const GitHubAPICredentials& credentials, Completion completion);
    const std::optional<GitHubAPIAuthorization>& lastAuthorization() const { return m_lastAuthorization; }
    const QList<GitHubAPIAuthorization>& lastAuthorizations() const { return m_lastAuthorizations; }
    // The code of the API's own error beneath a failure of this controller (422, 40102, a status).
    static int apiErrorCode(const ErrorPtr& error);

    // The failure of a GitHub API request proving credentials, as a service error.
    static ErrorPtr serviceErrorWithCredentialsCheckError(const ErrorPtr& apiError, bool isEnterpriseServer);

private:
    void
    controllerDidReceiveValidateCredentialsAPIResponse(const HostingAPIResponse<GitHubAPIAccount>& response);

    void fetchAuthorizationsPage(qint64 page);

    std::optional<GitHubAPIClient> m_apiClient;
    std::optional<GitHubAPIAuthorization> m_lastAuthorization;
    QList<GitHubAPIAuthorization> m_lastAuthorizations;
    std::optional<HostingAPIResponse<GitHubAPIAccount>> m_lastResponse;
};
