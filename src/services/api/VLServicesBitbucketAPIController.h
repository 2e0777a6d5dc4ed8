#pragma once

#include "BitbucketAPIClient.h"
#include "VLServicesAPIController.h"

// Proves Bitbucket credentials by asking for the current user, who must be the user the
// credentials name, letter case included (an app password of another user is refused with code
// 7). A host that answers "not found" or not as the API does is the host-validation error (5).
class VLServicesBitbucketAPIController : public VLServicesAPIController {
public:
    // False, and nothing started, while a check runs.
    bool validateCredentials(const BitbucketAPICredentials& credentials, Completion completion);

    const std::optional<BitbucketAPIClient>& apiClient() const { return m_apiClient; }
    // The user the credentials signed in as, after a check that succeeded.
    const std::optional<BitbucketAPIUser>& authenticatedUser() const { return m_authenticatedUser; }

private:
    void controllerDidReceiveAPIResponse(const HostingAPIResponse<BitbucketAPIUser>& response);

    std::optional<BitbucketAPIClient> m_apiClient;
    std::optional<BitbucketAPIUser> m_authenticatedUser;
};
