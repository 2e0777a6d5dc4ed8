#include "VLServiceOAuthClient.h"

#include "KDRESTAPIClient.h"
#include "KDRESTAPIRequest.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace {

QString randomBase64URL(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(data.begin(), data.end());
    return QString::fromLatin1(data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

ErrorPtr serviceError(VLServiceErrorCode code, const QString& description, const QString& reason,
                      const ErrorPtr& underlying = nullptr)
{
    QVariantMap userInfo{{ErrorDescriptionKey, description}, {ErrorFailureReasonKey, reason}};
    if (underlying)
        userInfo.insert(ErrorUnderlyingErrorKey, variantFromError(underlying));
    return Error::make(QString::fromLatin1(VLServiceErrorDomain), int(code), userInfo);
}

} // namespace

VLServiceOAuthClient::VLServiceOAuthClient(VLServiceOAuthSettings settings)
    : m_settings(std::move(settings))
{
}

QString VLServiceOAuthClient::makeState()
{
    return randomBase64URL(16);
}

QString VLServiceOAuthClient::makeCodeVerifier()
{
    return randomBase64URL(32);
}

QString VLServiceOAuthClient::codeChallengeForCodeVerifier(const QString& verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QUrl VLServiceOAuthClient::makeAuthorizationURL(const QString& state, const QString& codeChallenge,
                                                const QUrl& redirectURI) const
{
    QUrl url = m_settings.authorizeURL;
    QUrlQuery query(url);
    const auto add = [&](const QString& name, const QString& value) {
        query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(name)),
                           QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("response_type"), QStringLiteral("code"));
    add(QStringLiteral("client_id"), m_settings.clientID);
    add(QStringLiteral("redirect_uri"), redirectURI.toString(QUrl::FullyEncoded));
    if (!m_settings.scopes.isEmpty())
        add(QStringLiteral("scope"), m_settings.scopes.join(QLatin1Char(' ')));
    add(QStringLiteral("state"), state);
    add(QStringLiteral("code_challenge"), codeChallenge);
    add(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

std::optional<VLServiceOAuthAuthorization>
VLServiceOAuthClient::getAccessTokenForAuthCode(const QString& code, const QString& codeVerifier,
                                                const QUrl& redirectURI, const KDRESTAPIRequest& request,
                                                ErrorPtr* error) const
{
    return requestTokens({{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                          {QStringLiteral("code"), code},
                          {QStringLiteral("redirect_uri"), redirectURI.toString(QUrl::FullyEncoded)},
                          {QStringLiteral("code_verifier"), codeVerifier}},
                         request, false, error);
}

std::optional<VLServiceOAuthAuthorization> VLServiceOAuthClient::refreshAccessTokenWithRefreshToken(
    const QString& refreshToken, const KDRESTAPIRequest& request, ErrorPtr* error) const
{
    return requestTokens({{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                          {QStringLiteral("refresh_token"), refreshToken}},
                         request, true, error);
}

std::optional<VLServiceOAuthAuthorization>
VLServiceOAuthClient::requestTokens(QList<std::pair<QString, QString>> form, const KDRESTAPIRequest& request,
                                    bool refreshing, ErrorPtr* error) const
{
    const auto failed = [&](const ErrorPtr& underlying) {
        setError(error, refreshing ? makeRefreshTokenServiceError(underlying)
                                   : makeAccessTokenServiceError(underlying));
        return std::nullopt;
    };
    form.append({QStringLiteral("client_id"), m_settings.clientID});
    if (!m_settings.clientSecret.isEmpty())
        form.append({QStringLiteral("client_secret"), m_settings.clientSecret});
    const KDRESTAPIClient client(m_settings.tokenURL);
    KDRESTAPICall call;
    call.method = KDRESTAPIMethod::Post;
    call.form = form;
    // The token URL's own query stays on it.
    call.query = [&] {
        KDRESTAPICall::Items items;
        for (const auto& [name, value] : QUrlQuery(m_settings.tokenURL).queryItems(QUrl::FullyDecoded))
            items.append({name, value});
        return items;
    }();
    const KDRESTAPIResponse response = client.perform(call, request);
    if (response.wasCancelled())
        return std::nullopt;
    if (response.error) {
        // An HTTP error answer is the service's refusal, not a fault underneath it.
        const bool refused =
            response.error->is(QString::fromLatin1(KDRESTAPIErrorDomain), int(KDRESTAPIErrorCode::HTTPError));
        return failed(refused ? nullptr : response.error);
    }
    const QJsonObject answer = response.JSON.object();
    const QString accessToken = answer.value(QStringLiteral("access_token")).toString();
    if (!response.JSON.isObject() || accessToken.isEmpty())
        return failed(nullptr);
    VLServiceOAuthAuthorization authorization{
        accessToken, answer.value(QStringLiteral("refresh_token")).toString(), std::nullopt};
    const double expiresIn = answer.value(QStringLiteral("expires_in")).toDouble();
    if (expiresIn > 0)
        authorization.expiresIn = std::chrono::seconds(qint64(expiresIn));
    return authorization;
}

ErrorPtr VLServiceOAuthClient::makeAccessTokenServiceError(const ErrorPtr& underlying)
{
    return serviceError(
        VLServiceErrorCode::VLServiceGenericAPIError, QStringLiteral("Failed to retrieve OAuth Access Token"),
        QStringLiteral("Couldn't get OAuth access token. Please repeat the authorization process."),
        underlying);
}

ErrorPtr VLServiceOAuthClient::makeRefreshTokenServiceError(const ErrorPtr& underlying)
{
    return serviceError(
        VLServiceErrorCode::VLServiceGenericAPIError, QStringLiteral("Failed to refresh OAuth Access Token"),
        QStringLiteral("Couldn't refresh OAuth access token. Please try again later."), underlying);
}

ErrorPtr VLServiceOAuthClient::makeSettingsError(const QString& reason)
{
    return serviceError(VLServiceErrorCode::VLServiceActionValidationError,
                        QStringLiteral("Signing in through the browser is not set up"), reason);
}

ErrorPtr VLServiceOAuthClient::makeDeniedError(const QString& serviceError, const QString& serviceDescription)
{
    const QString reason = serviceDescription.isEmpty() ? serviceError : serviceDescription;
    return ::serviceError(VLServiceErrorCode::VLServiceAuthenticationError,
                          QStringLiteral("The service did not grant access"),
                          reason.isEmpty() ? QStringLiteral("The sign-in was declined.") : reason);
}
