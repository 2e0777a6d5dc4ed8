/*
 * Builds and starts the read requests for users, projects and repositories below one organisation
 * or collection address. The constructor turns the credentials into a base URL, authentication
 * headers and a server trust cookie on the HTTP client. Each fetch makes its path and query
 * through call(), which adds the API version, and hands the client a decoder and the caller's
 * completion. Lists are unwrapped from their "value" member, while the paging hook picks the token
 * for the next page out of the response headers.
 */
#include "AzureDevOpsAPIClient.h"

#include <QJsonArray>

namespace {

QUrl baseURL(const AzureDevOpsAPICredentials& credentials)
{
    const QUrl server = credentials.serverURL.isEmpty() ? QUrl(QStringLiteral("https://dev.azure.com"))
                                                        : credentials.serverURL;
    // Without a collection name the requests go straight below the server's base address.
    const QUrl base = HostingAPIErrors::APIBaseURL(server);
    if (credentials.collectionName.isEmpty())
        return base;
    // The base path is taken encoded and the name is encoded before joining, so a slash in it
    // can't split the segment: "A/B" is appended as "/A%2FB". Tolerant mode keeps those escapes,
    // where decoded mode would turn the percent sign into "%25".
    QUrl url = base;
    // The name is one segment, whatever it holds.
    url.setPath(base.path(QUrl::FullyEncoded) + QLatin1Char('/') +
                    QString::fromLatin1(QUrl::toPercentEncoding(credentials.collectionName)),
                QUrl::TolerantMode);
    return url;
}

HostingAPIPaging pagingOfContinuationToken(const KDRESTAPIResponse& response)
{
    // The header alone decides whether there is another page: an empty or blank token ends the
    // list.
    HostingAPIPaging paging;
    paging.continuationToken = QString::fromUtf8(response.header("x-ms-continuationtoken")).trimmed();
    paging.hasNextPage = !paging.continuationToken.isEmpty();
    return paging;
}

// {"$id": "1", "message": "TF400813: …", "typeKey": "…", "errorCode": 0}
QString messageOfErrorBody(const QJsonDocument& body)
{
    // A body that is no JSON object, or has no text message, gives an empty string.
    return body.object().value(QLatin1String("message")).toString();
}

KDRESTAPICall::Headers authenticationHeaders(const AzureDevOpsAPICredentials& credentials)
{
    // An access token wins over a password when both are set. A username without either sends no
    // authentication headers at all.
    if (!credentials.accessToken.isEmpty())
        return HostingAPIClient::tokenAuthorization("Bearer", credentials.accessToken);
    if (!credentials.password.isEmpty())
        return HostingAPIClient::basicAuthorization(credentials.username, credentials.password);
    return {};
}

template <class Item> std::optional<QList<Item>> valuesOf(const QJsonDocument& answer)
{
    return HostingAPIClient::itemsOfArray<Item>(answer.object().value(QLatin1String("value")),
                                                Item::fromJSON);
}

KDRESTAPICall::Items continued(KDRESTAPICall::Items query, const QString& continuationToken)
{
    // The first page must go without the parameter, so an empty token adds nothing.
    if (!continuationToken.isEmpty())
        query.append({QStringLiteral("continuationToken"), continuationToken});
    return query;
}

} // namespace

HostingAPIErrorDomain AzureDevOpsAPIClient::errorDomain()
{
    return {QString::fromLatin1(AzureDevOpsAPIErrorDomain), QStringLiteral("AzureDevOpsAPI")};
}

// Address and headers are worked out once here, so a client for other credentials has to be
// constructed anew.
AzureDevOpsAPIClient::AzureDevOpsAPIClient(const AzureDevOpsAPICredentials& credentials)
    : m_credentials(credentials)
    , m_client(baseURL(credentials),
               {errorDomain(), messageOfErrorBody, nullptr, pagingOfContinuationToken, nullptr, true})
{
    m_client.setAuthenticationHeaders(authenticationHeaders(credentials));
    m_client.setServerTrustExceptionCookie(credentials.serverTrustExceptionCookie);
}

std::shared_ptr<HostingAPIRequest> AzureDevOpsAPIClient::fetchCurrentUser(UserCompletion completion) const
{
    // This decoder takes the answer's raw bytes, unlike the others here, which take a parsed
    // document.
    return m_client.startReadingText<AzureDevOpsAPIUser>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("_apis"), QStringLiteral("connectionData")}),
        [](QByteArrayView answer) { return AzureDevOpsAPIUser::fromConnectionDataJSON(answer); },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest> AzureDevOpsAPIClient::fetchAllProjects(const QString& continuationToken,
                                                                          ProjectsCompletion completion) const
{
    return m_client.start<QList<AzureDevOpsAPIProject>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("_apis"), QStringLiteral("projects")},
             continued({{QStringLiteral("$top"), QStringLiteral("100")}}, continuationToken)),
        valuesOf<AzureDevOpsAPIProject>, std::move(completion));
}

std::shared_ptr<HostingAPIRequest> AzureDevOpsAPIClient::fetchAllRepositoriesForProject(
    const QString& projectID, const QString& continuationToken, RepositoriesCompletion completion) const
{
    // No page size is asked for here, unlike for projects; only the token is carried over.
    return m_client.start<QList<AzureDevOpsAPIRepository>>(
        call(KDRESTAPIMethod::Get,
             {projectID, QStringLiteral("_apis"), QStringLiteral("git"), QStringLiteral("repositories")},
             continued({}, continuationToken)),
        valuesOf<AzureDevOpsAPIRepository>, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
AzureDevOpsAPIClient::fetchRepository(const QString& repositoryID, const QString& projectID,
                                      RepositoryCompletion completion) const
{
    // The project comes first in the path but second in the parameters. Both are strings, so
    // swapped arguments would still compile.
    return m_client.start<AzureDevOpsAPIRepository>(
        call(KDRESTAPIMethod::Get, {projectID, QStringLiteral("_apis"), QStringLiteral("git"),
                                    QStringLiteral("repositories"), repositoryID}),
        [](const QJsonDocument& answer) { return AzureDevOpsAPIRepository::fromJSON(answer.object()); },
        std::move(completion));
}

KDRESTAPICall AzureDevOpsAPIClient::call(KDRESTAPIMethod method, QStringList path, KDRESTAPICall::Items query)
{
    KDRESTAPICall made;
    made.method = method;
    made.path = std::move(path);
    // Added here for every call, so callers leave it out of their own query: "$top=100" becomes
    // "$top=100" and "api-version=7.1".
    query.append({QStringLiteral("api-version"), QString::fromLatin1(APIVersion)});
    made.query = std::move(query);
    return made;
}
