#pragma once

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

    // The failure of a GitHub API request proving credentials, as a service error.
    static ErrorPtr serviceErrorWithCredentialsCheckError(const ErrorPtr& apiError, bool isEnterpriseServer);

private:
    void
    controllerDidReceiveValidateCredentialsAPIResponse(const HostingAPIResponse<GitHubAPIAccount>& response);

    std::optional<GitHubAPIClient> m_apiClient;
    std::optional<HostingAPIResponse<GitHubAPIAccount>> m_lastResponse;
};
