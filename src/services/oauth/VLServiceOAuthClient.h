#pragma once

#include "Error.h"
#include "VLServiceErrors.h"
#include "VLServiceOAuthAuthorization.h"
#include "VLServiceOAuthSettings.h"

#include <QByteArray>
#include <QUrl>
#include <optional>

class KDRESTAPIRequest;

// Talks to a service's own OAuth endpoints (authorisation-code flow with PKCE, refresh). The token
// requests block the calling thread, a background one; a cancelled request answers neither
// tokens nor an error.
class VLServiceOAuthClient {
public:
    explicit VLServiceOAuthClient(VLServiceOAuthSettings settings);

    // 128 random bits, base64url without padding: the state that ties a redirect to its flow.
    static QString makeState();
    // 256 random bits, base64url: the PKCE verifier; its S256 challenge goes to the authorize page.
    static QString makeCodeVerifier();
    static QString codeChallengeForCodeVerifier(const QString& verifier);

    QUrl makeAuthorizationURL(const QString& state, const QString& codeChallenge,
                              const QUrl& redirectURI) const;
    std::optional<VLServiceOAuthAuthorization>
    getAccessTokenForAuthCode(const QString& code, const QString& codeVerifier, const QUrl& redirectURI,
                              const KDRESTAPIRequest& request, ErrorPtr* error) const;
    std::optional<VLServiceOAuthAuthorization>
    refreshAccessTokenWithRefreshToken(const QString& refreshToken, const KDRESTAPIRequest& request,
                                       ErrorPtr* error) const;

    // Service errors: a failed token request is code 1, sign-in not set up 15, a refusal 7.
    static ErrorPtr makeAccessTokenServiceError(const ErrorPtr& underlying);
    static ErrorPtr makeRefreshTokenServiceError(const ErrorPtr& underlying);
    static ErrorPtr makeSettingsError(const QString& reason);
    // The service's answer on the redirect when the user declined, or it refused the request.
    static ErrorPtr makeDeniedError(const QString& serviceError, const QString& serviceDescription);

private:
    std::optional<VLServiceOAuthAuthorization> requestTokens(QList<std::pair<QString, QString>> form,
                                                             const KDRESTAPIRequest& request, bool refreshing,
                                                             ErrorPtr* error) const;

    VLServiceOAuthSettings m_settings;
};
