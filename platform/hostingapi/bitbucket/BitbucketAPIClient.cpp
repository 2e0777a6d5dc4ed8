/*
 * Turns requests for users, repositories and workspaces into REST calls and their JSON answers
 * into typed results. The constructor fixes the base URL, the authentication headers and the
 * functions that read error bodies and paging links, and hands them to the shared
 * HostingAPIClient. A fetch method then builds a KDRESTAPICall from path pieces and query items
 * and passes it to that client's start, with a decoder and the caller's completion. Lists go on
 * through callForPaginationURL, which turns a next-page URL from an answer back into such a call.
 */
#include "BitbucketAPIClient.h"

#include <QJsonArray>
#include <QUrlQuery>

namespace {

// {"pagelen": 10, "values": […], "page": 1, "next": "https://…?page=2"}
HostingAPIPaging pagingOfNextURL(const KDRESTAPIResponse& response)
{
    // On the last page "next" is absent, so the URL is empty, hasNextPage is false and the number
    // is 0. With "…/repositories?page=2" the number is 2. A link without a numeric "page" item
    // still counts as a next page but also gives 0, so test hasNextPage and not the number.
    HostingAPIPaging paging;
    paging.nextPageURL = QUrl(response.JSON.object().value(QLatin1String("next")).toString());
    paging.hasNextPage = paging.nextPageURL.isValid() && !paging.nextPageURL.isEmpty();
    paging.nextPageNumber = QUrlQuery(paging.nextPageURL).queryItemValue(QStringLiteral("page")).toLongLong();
    return paging;
}

// {"type": "error", "error": {"message": "…", "detail": "…"}}
QString messageOfErrorBody(const QJsonDocument& body)
{
    const QJsonObject error = body.object().value(QLatin1String("error")).toObject();
    QStringList parts{error.value(QLatin1String("message")).toString()};
    const QJsonValue detail = error.value(QLatin1String("detail"));
    // The detail may be text or an object. An object is shown as compact JSON, so a message "Bad
    // request" with the detail {"a":1} becomes two lines. A missing detail reads as an empty
    // object and yields "{}", which is dropped below.
    parts.append(detail.isString()
                     ? detail.toString()
                     : QString::fromUtf8(QJsonDocument(detail.toObject()).toJson(QJsonDocument::Compact)));
    // An empty QString equals a null one, so this drops a missing message as well as an empty one
    // and leaves no blank line in the result.
    parts.removeAll(QString());
    parts.removeAll(QStringLiteral("{}"));
    return parts.join(QLatin1Char('\n'));
}

// The order decides: an access token wins even when a user name and password are set too. Half a
// pair, such as a user name without a password, sends no header at all, and the request goes out
// anonymously.
KDRESTAPICall::Headers authenticationHeaders(const BitbucketAPICredentials& credentials)
{
    if (!credentials.accessToken.isEmpty())
        return HostingAPIClient::tokenAuthorization("Bearer", credentials.accessToken);
    if (!credentials.username.isEmpty() && !credentials.password.isEmpty())
        return HostingAPIClient::basicAuthorization(credentials.username, credentials.password);
    return {};
}

// Item can't be deduced from the arguments, so callers name it, while Read is deduced from the
// function they pass.
template <class Item, class Read> std::optional<QList<Item>> valuesOf(const QJsonDocument& answer, Read read)
{
    return HostingAPIClient::itemsOfArray<Item>(answer.object().value(QLatin1String("values")), read);
}

std::optional<QList<BitbucketAPIRepository>> repositories(const QJsonDocument& answer)
{
    return valuesOf<BitbucketAPIRepository>(answer, BitbucketAPIRepository::fromJSON);
}

// The API's version lies below the server's address, unless the address already names it.
QUrl baseURL(const BitbucketAPICredentials& credentials)
{
    // The suffix is tested on the already prepared address, so a server given with "/2.0" at its
    // end isn't given the version a second time.
    const QUrl base = HostingAPIErrors::APIBaseURL(credentials.serverURL);
    return base.path().endsWith(QLatin1String("/2.0"))
               ? base
               : HostingAPIErrors::APIBaseURL(base, QStringLiteral("/2.0"));
}

} // namespace

HostingAPIErrorDomain BitbucketAPIClient::errorDomain()
{
    return {QString::fromLatin1(BitbucketAPIErrorDomain), QStringLiteral("BitbucketAPI")};
}

BitbucketAPIClient::BitbucketAPIClient(const BitbucketAPICredentials& credentials)
    : m_credentials(credentials)
    , m_client(baseURL(credentials), {errorDomain(), messageOfErrorBody, nullptr, pagingOfNextURL})
{
    // The headers are worked out once, from the credentials given at construction. No method here
    // replaces them later, so other credentials need another client.
    m_client.setAuthenticationHeaders(authenticationHeaders(credentials));
}

std::shared_ptr<HostingAPIRequest> BitbucketAPIClient::fetchCurrentUser(UserCompletion completion) const
{
    return m_client.start<BitbucketAPIUser>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("user")}),
        [](const QJsonDocument& answer) { return BitbucketAPIUser::fromJSON(answer.object()); },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
BitbucketAPIClient::fetchAllRepositoriesForCurrentUser(RepositoriesCompletion completion) const
{
    // No "page" or "pagelen" is sent here, so the page length is the service's choice.
    return m_client.start<QList<BitbucketAPIRepository>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("repositories")},
             {{QStringLiteral("role"), QStringLiteral("member")}}),
        repositories, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
BitbucketAPIClient::fetchAllRepositoriesForTeam(const QString& teamID,
                                                RepositoriesCompletion completion) const
{
    return m_client.start<QList<BitbucketAPIRepository>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("repositories"), teamID}), repositories,
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest> BitbucketAPIClient::fetchRepository(const QString& name,
                                                                       const QString& owner,
                                                                       RepositoryCompletion completion) const
{
    // The path takes the owner before the name, the reverse of the parameters. Both are QStrings,
    // so a swapped pair would compile and ask for another repository.
    return m_client.start<BitbucketAPIRepository>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("repositories"), owner, name}),
        [](const QJsonDocument& answer) { return BitbucketAPIRepository::fromJSON(answer.object()); },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
BitbucketAPIClient::fetchAllRepositoriesWithPaginationURL(const QUrl& URL,
                                                          RepositoriesCompletion completion) const
{
    // Outside the API's address the call names an empty path piece, which the transport refuses
    // before anything is sent (code 1).
    return m_client.start<QList<BitbucketAPIRepository>>(
        callForPaginationURL(URL).value_or(call(KDRESTAPIMethod::Get, {QString()})), repositories,
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
BitbucketAPIClient::fetchAllTeamsForCurrentUser(const PageOptions& options, UsersCompletion completion) const
{
    // Options of page 2 with 50 items give page=2, pagelen=50 and role=member. The entries are
    // workspaces, read through their own reader into the same type as users.
    KDRESTAPICall::Items query = pageQuery(options);
    query.append({QStringLiteral("role"), QStringLiteral("member")});
    return m_client.start<QList<BitbucketAPIUser>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("workspaces")}, query),
        [](const QJsonDocument& answer) {
            return valuesOf<BitbucketAPIUser>(answer, BitbucketAPIUser::fromWorkspaceJSON);
        },
        std::move(completion));
}

// Path pieces stay separate list entries and aren't joined here. The method is static and uses no
// client state, so other classes can build calls without a client and add a JSON body before
// starting them.
KDRESTAPICall BitbucketAPIClient::call(KDRESTAPIMethod method, QStringList path, KDRESTAPICall::Items query)
{
    KDRESTAPICall made;
    made.method = method;
    made.path = std::move(path);
    made.query = std::move(query);
    return made;
}

KDRESTAPICall::Items BitbucketAPIClient::pageQuery(const PageOptions& options)
{
    return {{QStringLiteral("page"), QString::number(options.page)},
            {QStringLiteral("pagelen"), QString::number(options.itemsPerPage)}};
}

std::optional<KDRESTAPICall> BitbucketAPIClient::callForPaginationURL(const QUrl& URL) const
{
    // This test must come first: the cut below removes a fixed number of characters and doesn't
    // check that they match the base path.
    if (!m_client.isBelowBaseURL(URL))
        return std::nullopt;
    // Both paths are taken in decoded form, so the length of one fits the other.
    const QString basePath = m_client.baseURL().path(QUrl::FullyDecoded);
    const QString path = URL.path(QUrl::FullyDecoded);
    KDRESTAPICall made;
    // The extra 1 skips the slash after the base path. With the base path "/2.0",
    // "/2.0/repositories/team" loses five characters and splits into "repositories" and "team".
    made.path = path.mid(basePath.size() + 1).split(QLatin1Char('/'));
    // Items are appended in their order and repeated names are kept, so the service gets back the
    // filters and page marks it put into its link. The method isn't set and stays at
    // KDRESTAPICall's default.
    for (const auto& [name, value] : QUrlQuery(URL).queryItems(QUrl::FullyDecoded))
        made.query.append({name, value});
    return made;
}
