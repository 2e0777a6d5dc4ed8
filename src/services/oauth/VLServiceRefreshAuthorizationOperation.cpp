/*
 * Renews the tokens of one account in a single blocking pass of execute(), which moves from
 * refresh token to client secret, request and storage and leaves early when a step yields nothing
 * usable. The mutex guards only the result.
 */
#include "VLServiceRefreshAuthorizationOperation.h"

#include "VLServiceOAuthClient.h"

VLServiceRefreshAuthorizationOperation::VLServiceRefreshAuthorizationOperation(
    VLServiceAccountCredentials credentials, VLServiceAccountCredentialsManager credentialsManager,
    VLServiceOAuthSettings settings)
    : m_credentials(std::move(credentials))
    , m_credentialsManager(std::move(credentialsManager))
    , m_settings(std::move(settings))
{
}

std::optional<VLServiceOAuthAuthorization> VLServiceRefreshAuthorizationOperation::authorization() const
{
    const std::lock_guard lock(m_mutex);
    return m_authorization;
}

void VLServiceRefreshAuthorizationOperation::cancel()
{
    // A cancelled request makes the client return neither tokens nor error, so an execute() that
    // waits on it ends quietly.
    m_request.cancel();
    KDOperation::cancel();
}

void VLServiceRefreshAuthorizationOperation::execute()
{
    const auto refreshToken = m_credentialsManager.store().refreshToken(m_credentials, nullptr);
    if (!refreshToken || refreshToken->isEmpty())
        return;
    m_settings.loadClientSecret(m_credentials.serviceType);
    ErrorPtr error;
    const auto authorization =
        VLServiceOAuthClient(m_settings).refreshAccessTokenWithRefreshToken(*refreshToken, m_request, &error);
    if (error) {
        finishWithError(error);
        return;
    }
    if (!authorization || isCancelled())
        return;
    VLServiceAccountCredentials credentials = m_credentials;
    credentials.accessToken = authorization->accessToken;
    credentials.refreshToken = authorization->refreshToken;
    ErrorPtr storeError;
    if (!m_credentialsManager.storeServiceAccountCredentials(credentials, &storeError)) {
        finishWithError(storeError);
        return;
    }
    // Locked only now, so that authorization() never waits for the network, and published only
    // after the store succeeded.
    const std::lock_guard lock(m_mutex);
    m_authorization = authorization;
}
