#pragma once

#include "KDOperation.h"
#include "KDRESTAPIRequest.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceOAuthAuthorization.h"
#include "VLServiceOAuthSettings.h"

#include <mutex>
#include <optional>

// Renews one account's access token: reads its refresh token from the keychain, sends it to the
// service's token endpoint and stores what comes back (the access token always, the refresh
// token only when a new one came, so that the stored one otherwise stays). Without a stored
// refresh token it ends quietly, without authorization; a failed request stores nothing and
// fails with the refresh error. Made on the main thread from the account record.
class VLServiceRefreshAuthorizationOperation : public KDOperation {
public:
    VLServiceRefreshAuthorizationOperation(VLServiceAccountCredentials credentials,
                                           VLServiceAccountCredentialsManager credentialsManager,
                                           VLServiceOAuthSettings settings);

    // After the run: the new tokens, when the service gave some.
    std::optional<VLServiceOAuthAuthorization> authorization() const;
    void cancel() override;

protected:
    void execute() override;

private:
    VLServiceAccountCredentials m_credentials;
    const VLServiceAccountCredentialsManager m_credentialsManager;
    VLServiceOAuthSettings m_settings;
    KDRESTAPIRequest m_request;
    mutable std::mutex m_mutex;
    std::optional<VLServiceOAuthAuthorization> m_authorization;
};
