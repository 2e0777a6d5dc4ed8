#pragma once

#include "StashAPIClient.h"
#include "VLServicesAPIController.h"

// Proves Bitbucket Server credentials by listing the users filtered by the credentials' user name
// (any answer without error will do, even an empty list). A host that answers "not found" or not
// as the API does is the host-validation error (5).
class VLServicesStashAPIController : public VLServicesAPIController {
public:
    // False, and nothing started, while a check runs.
    bool validateCredentials(const StashAPICredentials& credentials, Completion completion);

    const std::optional<StashAPIClient>& apiClient() const { return m_apiClient; }
    // The answer of the latest check; none while it runs or after a cancel.
    const std::optional<HostingAPIResponse<QList<StashAPIUser>>>& lastResponse() const
    {
        return m_lastResponse;
    }

private:
    void controllerDidReceiveAPIResponse(const HostingAPIResponse<QList<StashAPIUser>>& response);

    std::optional<StashAPIClient> m_apiClient;
    std::optional<HostingAPIResponse<QList<StashAPIUser>>> m_lastResponse;
};
