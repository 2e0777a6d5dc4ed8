/*
 * Talks to GitHub's REST API, on the public service or an Enterprise server, and turns its answers
 * into accounts and repositories. The constructor fixes the base URL and authentication headers
 * and gives the shared HostingAPIClient the functions that read GitHub's error bodies, failure
 * codes and Link header. Each fetch then builds a call with call() and, for page-wise lists,
 * pageQuery(), and supplies a reader for the answer. Credentials are applied once, at
 * construction, so other credentials need another client.
 */
#include "GitHubAPIClient.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

// An Enterprise server has its REST API below /api/v3 on its own host, while the public API host
// needs no such prefix.
QUrl baseURL(const GitHubAPICredentials& credentials)
{
    return HostingAPIErrors::APIBaseURL(
        credentials.serverURL, credentials.isEnterpriseServer ? QStringLiteral("/api/v3") : QString());
}

// `<https://host/user/repos?page=3&per_page=100>; rel="next", <…?page=9&per_page=100>; rel="last"`
HostingAPIPaging pagingOfLinkHeader(const KDRESTAPIResponse& response)
{
    // Static, so the pattern is compiled once. Links with another rel, such as "prev" or "first",
    // do not match and are passed over.
    static const QRegularExpression link(QStringLiteral("<([^>]*)>\\s*;\\s*rel=\"?(next|last)\"?"));
    HostingAPIPaging paging;
    const QByteArray header = response.header("Link");
    // Most answers are one page: no header, and no match to set up.
    if (header.isEmpty())
        return paging;
    for (QRegularExpressionMatchIterator links = link.globalMatch(QString::fromLatin1(header)); links.hasNext();) {
        const QRegularExpressionMatch match = links.next();
        // The header shown above gives next page 3 and last page 9. queryItemValue compares whole
        // names, so per_page is not taken for page; a missing or non-numeric page becomes 0, which
        // the check below turns into no next page.
        const qint64 page =
            QUrlQuery(QUrl(match.captured(1))).queryItemValue(QStringLiteral("page")).toLongLong();
        if (match.captured(2) == QLatin1String("next")) {
            paging.hasNextPage = page > 0;
            paging.nextPageNumber = page;
        } else {
            paging.lastPageNumber = page;
        }
    }
    return paging;
}

// {"message": "…", "errors": [{"message": "…"} or {"field": …, "code": …}]}
QString messageOfErrorBody(const QJsonDocument& body)
{
    const QJsonObject object = body.object();
    QStringList parts{object.value(QLatin1String("message")).toString()};
    for (const QJsonValue& error : object.value(QLatin1String("errors")).toArray()) {
        const QJsonObject entry = error.toObject();
        const QString message = entry.value(QLatin1String("message")).toString();
        // An entry without a message of its own is described by its field and code:
        // {"field":"name","code":"invalid"} becomes "name invalid".
        parts.append(!message.isEmpty() ? message
                                        : QStringList{entry.value(QLatin1String("field")).toString(),
                                                      entry.value(QLatin1String("code")).toString()}
                                              .join(QLatin1Char(' ')));
    }
    // A body without a "message" leaves an empty first part, which would otherwise put a blank
    // line at the top.
    parts.removeAll(QString());
    return parts.join(QLatin1Char('\n'));
}

// The "errors" entries of a refused write: {"resource", "field", "code"} or {"code": "custom", "message"}.
QVariantList validationErrorsOfErrorBody(const QJsonDocument& body)
{
    QVariantList entries;
    for (const QJsonValue& error : body.object().value(QLatin1String("errors")).toArray()) {
        const QJsonObject entry = error.toObject();
        QVariantMap fields;
        // Only string values are copied, so a key is present in the map only if the service wrote
        // text for it; an entry with none of the three is dropped.
        for (const char* key : {"field", "code", "message"})
            if (const QJsonValue value = entry.value(QLatin1String(key)); value.isString())
                fields.insert(QLatin1String(key), value.toString());
        if (!fields.isEmpty())
            entries.append(fields);
    }
    return entries;
}

// Picks out the failures that need their own handling and leaves the others to the shared mapping.
// The headers decide, because the status alone is ambiguous: a 403 with "X-RateLimit-Remaining: 0"
// is a spent quota, but with 57 remaining and no Retry-After it goes to the shared mapping.
int codeOfFailure(const KDRESTAPIResponse& response)
{
    // The header's value goes on after the word, as in "required; app", hence the test of its
    // start only.
    if (response.statusCode == 401 && response.header("X-GitHub-OTP").toLower().startsWith("required"))
        return GitHubAPITwoFactorRequiredErrorCode;
    // A spent quota, or a secondary limit (too many requests at once), which names its wait.
    if (response.statusCode == 403 &&
        (response.header("X-RateLimit-Remaining") == "0" || !response.header("Retry-After").isEmpty()))
        return GitHubAPIRateLimitExceededErrorCode;
    return HostingAPIErrors::codeForResponse(response);
}

// A token wins over a user name and password, which are then not sent. Without a token, an empty
// user name means an unauthenticated client, even if a password is set.
KDRESTAPICall::Headers authenticationHeaders(const GitHubAPICredentials& credentials)
{
    if (!credentials.token.isEmpty())
        return HostingAPIClient::tokenAuthorization("token", credentials.token);
    if (credentials.username.isEmpty())
        return {};
    KDRESTAPICall::Headers headers =
        HostingAPIClient::basicAuthorization(credentials.username, credentials.password);
    // The one-time password accompanies basic authentication only; the token path has returned
    // before this.
    if (!credentials.oneTimePassword.isEmpty())
        headers.append({"X-GitHub-OTP", credentials.oneTimePassword.toUtf8()});
    return headers;
}

// Entries that Item::fromJSON refuses are left out without failing the list. With organizations
// set, each account is marked as an organisation whatever its "type" says, because the caller
// knows it from the route.
template <class Item> std::optional<QList<Item>> listOf(const QJsonValue& value, bool organizations = false)
{
    if (!value.isArray())
        return std::nullopt;
    QList<Item> items;
    for (const QJsonValue& entry : value.toArray())
        if (auto item = Item::fromJSON(entry.toObject())) {
            // if constexpr lets the template also compile for an Item that has no isOrganization
            // member.
            if constexpr (std::is_same_v<Item, GitHubAPIAccount>)
                item->isOrganization = item->isOrganization || organizations;
            items.append(std::move(*item));
        }
    return items;
}

std::optional<QList<GitHubAPIRepository>> repositoriesOf(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray entries = value.toArray();
    QList<GitHubAPIRepository> repositories;
    repositories.reserve(entries.size());
    // One owners object serves the whole page, so it must be created outside the loop to carry
    // what it holds from one repository to the next.
    GitHubAPIRepository::PageOwners owners;
    for (const QJsonValue& entry : entries)
        if (auto repository = GitHubAPIRepository::fromJSON(entry.toObject(), owners))
            repositories.append(std::move(*repository));
    return repositories;
}

} // namespace

HostingAPIErrorDomain GitHubAPIClient::errorDomain()
{
    return {QString::fromLatin1(GitHubAPIErrorDomain), QStringLiteral("GitHubAPI")};
}

GitHubAPIClient::GitHubAPIClient(const GitHubAPICredentials& credentials)
    : m_credentials(credentials)
    , m_client(baseURL(credentials), {errorDomain(), messageOfErrorBody, codeOfFailure, pagingOfLinkHeader,
                                      validationErrorsOfErrorBody, true})
{
    m_client.setAuthenticationHeaders(authenticationHeaders(credentials));
    m_client.setServerTrustExceptionCookie(credentials.serverTrustExceptionCookie);
}

// Reads the answer's raw text through the QByteArrayView overload, so this call's reader builds no
// QJsonDocument.
std::shared_ptr<HostingAPIRequest> GitHubAPIClient::fetchCurrentUser(AccountCompletion completion) const
{
    return m_client.startReadingText<GitHubAPIAccount>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("user")}),
        [](QByteArrayView answer) { return GitHubAPIAccount::fromJSON(answer); }, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitHubAPIClient::fetchAllRepositoriesForCurrentUser(const PageOptions& options,
                                                    RepositoriesCompletion completion,
                                                    HostingAPIClient::PagingHandler pagingHandler) const
{
    KDRESTAPICall::Items query = pageQuery(options);
    // GitHub's default would add organization_member; leaving it out keeps out repositories
    // reached only through an organisation, which fetchAllRepositoriesForOrganization lists.
    query.append({QStringLiteral("affiliation"), QStringLiteral("owner,collaborator")});
    return m_client.start<QList<GitHubAPIRepository>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("user"), QStringLiteral("repos")}, query),
        [](const QJsonDocument& answer) { return repositoriesOf(answer.array()); }, std::move(completion),
        std::move(pagingHandler));
}

std::shared_ptr<HostingAPIRequest>
GitHubAPIClient::fetchAllRepositoriesForOrganization(const QString& name, const PageOptions& options,
                                                     RepositoriesCompletion completion,
                                                     HostingAPIClient::PagingHandler pagingHandler) const
{
    return m_client.start<QList<GitHubAPIRepository>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("orgs"), name, QStringLiteral("repos")},
             pageQuery(options)),
        [](const QJsonDocument& answer) { return repositoriesOf(answer.array()); }, std::move(completion),
        std::move(pagingHandler));
}

std::shared_ptr<HostingAPIRequest>
GitHubAPIClient::fetchAllOrganizationsForCurrentUser(const PageOptions& options,
                                                     AccountsCompletion completion) const
{
    return m_client.start<QList<GitHubAPIAccount>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("user"), QStringLiteral("orgs")}, pageQuery(options)),
        [](const QJsonDocument& answer) { return listOf<GitHubAPIAccount>(answer.array(), true); },
        std::move(completion));
}

// The arguments come name first but the path needs the owner first: name "tool" and owner "ada"
// ask for repos/ada/tool.
std::shared_ptr<HostingAPIRequest> GitHubAPIClient::fetchRepository(const QString& name, const QString& owner,
                                                                    RepositoryCompletion completion) const
{
    return m_client.start<GitHubAPIRepository>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("repos"), owner, name}),
        [](const QJsonDocument& answer) { return GitHubAPIRepository::fromJSON(answer.object()); },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitHubAPIClient::searchRepositories(const QString& query, qint64 limit,
                                    RepositoriesCompletion completion) const
{
    KDRESTAPICall::Items items{{QStringLiteral("q"), query}};
    // A limit of 0 or less sends no per_page, which leaves the page size to the service.
    if (limit > 0)
        items.append({QStringLiteral("per_page"), QString::number(limit)});
    return m_client.start<QList<GitHubAPIRepository>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("search"), QStringLiteral("repositories")}, items),
        [](const QJsonDocument& answer) {
            // Search wraps its results in an object; without an "items" array the value is no
            // array and repositoriesOf gives nullopt, not an empty list.
            return repositoriesOf(answer.object().value(QLatin1String("items")));
        },
        std::move(completion));
}

// Each request starts here, those of GitHubAPIAuthorizationRequests included, so that all carry
// the same Accept header. Authentication is not added here: the constructor has set it on
// m_client.
KDRESTAPICall GitHubAPIClient::call(KDRESTAPIMethod method, QStringList path, KDRESTAPICall::Items query)
{
    KDRESTAPICall made;
    made.method = method;
    made.path = std::move(path);
    made.query = std::move(query);
    made.headers = {{"Accept", "application/vnd.github+json"}};
    return made;
}

// GitHub counts pages from 1: page 2 with 50 items per page asks for items 51 to 100.
KDRESTAPICall::Items GitHubAPIClient::pageQuery(const PageOptions& options)
{
    return {{QStringLiteral("page"), QString::number(options.page)},
            {QStringLiteral("per_page"), QString::number(options.itemsPerPage)}};
}
