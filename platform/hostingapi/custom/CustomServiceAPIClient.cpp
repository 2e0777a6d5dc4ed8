/*
 * Asks one server address whether it answers the given credentials, through a HostingAPIClient
 * that the constructor equips with base URL, error domain, authentication headers and trust
 * cookie.
 */
#include "CustomServiceAPIClient.h"

namespace {

KDRESTAPICall::Headers authenticationHeaders(const CustomServiceAPICredentials& credentials)
{
    // One filled field is enough to send the header, so a token given as the password goes out
    // without a user name.
    if (credentials.username.isEmpty() && credentials.password.isEmpty())
        return {};
    return HostingAPIClient::basicAuthorization(credentials.username, credentials.password);
}

} // namespace

HostingAPIErrorDomain CustomServiceAPIClient::errorDomain()
{
    return {QString::fromLatin1(CustomServiceAPIErrorDomain), QStringLiteral("CustomServiceAPI")};
}

// The null entries take the places where GitHubAPIClient passes its readers of error messages,
// error codes and paging.
CustomServiceAPIClient::CustomServiceAPIClient(const CustomServiceAPICredentials& credentials)
    : m_credentials(credentials)
    , m_client(HostingAPIErrors::APIBaseURL(credentials.serverURL),
               {errorDomain(), nullptr, nullptr, nullptr})
{
    m_client.setAuthenticationHeaders(authenticationHeaders(credentials));
    m_client.setServerTrustExceptionCookie(credentials.serverTrustExceptionCookie);
}

std::shared_ptr<HostingAPIRequest>
CustomServiceAPIClient::fetchServerAddress(DocumentCompletion completion) const
{
    // Any page proves the address took the credentials; git servers answer HTML there.
    KDRESTAPICall call;
    call.readsBody = false;
    // The reader hands the document on unchanged and refuses none.
    return m_client.start<QJsonDocument>(
        std::move(call), [](const QJsonDocument& answer) { return std::optional<QJsonDocument>(answer); },
        std::move(completion));
}
