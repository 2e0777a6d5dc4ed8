#pragma once

#include "GitLabAPIClient.h"
#include "VLServiceEnumerations.h"
#include "VLServicesAPIController.h"

#include <QList>

// Proves GitLab credentials by asking for the current user in each API version the service type
// supports, newest first, until one answers (a type of one version asks once). Only the last
// version's failure is reported: a host that answers "not found" or not as the API does is the
// host-validation error (5), every other failure the API error mapped.
class VLServicesGitLabAPIController : public VLServicesAPIController {
public:
    explicit VLServicesGitLabAPIController(VLServiceType serviceType);

    // The credentials' own API version is not used. False, and nothing started, while a check runs.
    bool validateCredentials(const GitLabAPICredentials& credentials, Completion completion);

    VLServiceType serviceType() const { return m_serviceType; }
    // The version of the latest attempt: after a check that succeeded, the one the server speaks
    // (0 for a type of one version).
    quint64 serverAPIVersion() const { return m_serverAPIVersion; }
    const std::optional<GitLabAPIClient>& apiClient() const { return m_apiClient; }
    const std::optional<HostingAPIResponse<GitLabAPIUser>>& lastResponse() const { return m_lastResponse; }

private:
    void validateCredentialsWithAPIVersion(quint64 version);
    void
    controllerDidReceiveValidateCredentialsAPIResponse(const HostingAPIResponse<GitLabAPIUser>& response);
    void checkDidEnd() override { m_currentAPICredentials.reset(); }

    VLServiceType m_serviceType;
    QList<quint64> m_apiVersions;
    qsizetype m_apiVersionIndex = 0;
    quint64 m_serverAPIVersion = 0;
    std::optional<GitLabAPICredentials> m_currentAPICredentials;
    std::optional<GitLabAPIClient> m_apiClient;
    std::optional<HostingAPIResponse<GitLabAPIUser>> m_lastResponse;
};
