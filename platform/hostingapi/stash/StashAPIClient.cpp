/*
 * Turns each fetch into a GET call below the server's API address and hands it to one
 * HostingAPIClient along with a decoder for the answer. The constructor sets that client up once
 * with its base URL, dialect, authentication headers and trust cookie, so a fetch names just a
 * path, a query and a decoder. Repositories and projects are decoded from a parsed document, users
 * from the page's text. For that reason the dialect carries two paging readers, which have to
 * agree on when a next page exists.
 */
#include "StashAPIClient.h"

#include "JSONReader.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The API lies below the server's address, unless the address already names it.
QUrl baseURL(const StashAPICredentials& credentials)
{
    // The suffix is tested on the address as APIBaseURL returns it. A path that already ends in
    // /rest/api/1.0 is kept, so the suffix is not added twice.
    const QUrl base = HostingAPIErrors::APIBaseURL(credentials.serverURL);
    return base.path().endsWith(QLatin1String("/rest/api/1.0"))
               ? base
               : HostingAPIErrors::APIBaseURL(base, QStringLiteral("/rest/api/1.0"));
}

// {"size": 25, "limit": 25, "isLastPage": false, "values": […], "start": 0, "nextPageStart": 25}
HostingAPIPaging pagingOfPageStart(const KDRESTAPIResponse& response)
{
    const QJsonObject page = response.JSON.object();
    HostingAPIPaging paging;
    // All three conditions are needed: a missing "isLastPage" would read as false and promise a
    // page that the server never announced. With "isLastPage" false and "nextPageStart" 25 there
    // is a next page at offset 25; without "nextPageStart" there is none.
    paging.hasNextPage = page.contains(QLatin1String("isLastPage")) &&
                         !page.value(QLatin1String("isLastPage")).toBool() &&
                         page.contains(QLatin1String("nextPageStart"));
    paging.nextPageOffset = page.value(QLatin1String("nextPageStart")).toInteger();
    return paging;
}

// The same, read from a page's text.
HostingAPIPaging pagingOfPageStartText(QByteArrayView body)
{
    // Has to give the same result as pagingOfPageStart for the same page, so change the two
    // together. A body that is no object gives the default paging.
    JSONReader reader(body);
    HostingAPIPaging paging;
    if (!reader.enterObject())
        return paging;
    // Members can come in any order, so the loop only notes what it saw and the decision waits
    // until the last member has been read.
    bool namesLastPage = false;
    bool isLastPage = false;
    bool namesNextStart = false;
    while (reader.nextMember()) {
        if (reader.name() == "isLastPage") {
            namesLastPage = true;
            isLastPage = reader.readBool();
        } else if (reader.name() == "nextPageStart") {
            namesNextStart = true;
            paging.nextPageOffset = reader.readInteger();
        }
    }
    paging.hasNextPage = namesLastPage && !isLastPage && namesNextStart;
    return paging;
}

// {"errors": [{"context": …, "message": "…", "exceptionName": "…"}]}; a vetoed merge says only
// that it was vetoed there, and why in its "vetoes" (a required approval, a build, a task).
QString messageOfErrorBody(const QJsonDocument& body)
{
    // Each error adds its own message and then one text per veto, the detailed one if there is
    // any, else the summary. A message "Vetoed" with one veto "Needs 2 approvals" gives two lines
    // in that order.
    QStringList parts;
    for (const QJsonValue& value : body.object().value(QLatin1String("errors")).toArray()) {
        const QJsonObject error = value.toObject();
        parts.append(error.value(QLatin1String("message")).toString());
        for (const QJsonValue& veto : error.value(QLatin1String("vetoes")).toArray()) {
            const QString detail = veto.toObject().value(QLatin1String("detailedMessage")).toString();
            parts.append(detail.isEmpty() ? veto.toObject().value(QLatin1String("summaryMessage")).toString()
                                          : detail);
        }
    }
    // In Qt a null string equals an empty one, so this drops missing and empty messages alike and
    // they leave no blank lines. A body without "errors" ends as an empty string.
    parts.removeAll(QString());
    return parts.join(QLatin1Char('\n'));
}

HostingAPIClient::Dialect dialect()
{
    HostingAPIClient::Dialect dialect{StashAPIClient::errorDomain(), messageOfErrorBody, nullptr,
                                      pagingOfPageStart};
    // For answers read as text, as in fetchUsers, where there is no parsed document to give to
    // pagingOfPageStart.
    dialect.pagingOfText = pagingOfPageStartText;
    return dialect;
}

// An access token wins over a user name and password when all are set. Basic authentication needs
// both name and password; with only one of them no header is made.
KDRESTAPICall::Headers authenticationHeaders(const StashAPICredentials& credentials)
{
    if (!credentials.accessToken.isEmpty())
        return HostingAPIClient::tokenAuthorization("Bearer", credentials.accessToken);
    if (!credentials.username.isEmpty() && !credentials.password.isEmpty())
        return HostingAPIClient::basicAuthorization(credentials.username, credentials.password);
    return {};
}

// Cuts the list out of a page and decodes each entry with the given reader. An answer that is no
// object yields an undefined "values", which itemsOfArray then gets.
template <class Item, class Read> std::optional<QList<Item>> valuesOf(const QJsonDocument& answer, Read read)
{
    return HostingAPIClient::itemsOfArray<Item>(answer.object().value(QLatin1String("values")), read);
}

// Shared by the repository lists of users and of projects, whose pages have the same shape.
std::optional<QList<StashAPIRepository>> repositories(const QJsonDocument& answer)
{
    return valuesOf<StashAPIRepository>(answer, StashAPIRepository::fromJSON);
}

} // namespace

HostingAPIErrorDomain StashAPIClient::errorDomain()
{
    return {QString::fromLatin1(StashAPIErrorDomain), QStringLiteral("StashAPI")};
}

// Both members are built from the parameter, so neither relies on the other being ready first.
// Address and headers are worked out here once; other credentials need a new client.
StashAPIClient::StashAPIClient(const StashAPICredentials& credentials)
    : m_credentials(credentials)
    , m_client(baseURL(credentials), dialect())
{
    m_client.setAuthenticationHeaders(authenticationHeaders(credentials));
    m_client.setServerTrustExceptionCookie(credentials.serverTrustExceptionCookie);
}

std::shared_ptr<HostingAPIRequest> StashAPIClient::fetchUsers(const QString& filter,
                                                              const PageOptions& options,
                                                              UsersCompletion completion) const
{
    KDRESTAPICall::Items query = pageQuery(options);
    // The filter is added even when it is empty, next to "start" and "limit".
    query.append({QStringLiteral("filter"), filter});
    return m_client.startReadingText<QList<StashAPIUser>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("users")}, query), StashAPIUser::usersOfPage,
        std::move(completion));
}

// For the slug "ada" and default options this asks for users/ada/repos with start=0 and limit=100.
std::shared_ptr<HostingAPIRequest>
StashAPIClient::fetchAllRepositoriesForUser(const QString& userslug, const PageOptions& options,
                                            RepositoriesCompletion completion) const
{
    return m_client.start<QList<StashAPIRepository>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("users"), userslug, QStringLiteral("repos")},
             pageQuery(options)),
        repositories, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
StashAPIClient::fetchAllRepositoriesForProject(const QString& projectKey, const PageOptions& options,
                                               RepositoriesCompletion completion) const
{
    return m_client.start<QList<StashAPIRepository>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("projects"), projectKey, QStringLiteral("repos")},
             pageQuery(options)),
        repositories, std::move(completion));
}

// The answer is the repository itself and not a page, so its object is decoded directly instead of
// going through valuesOf.
std::shared_ptr<HostingAPIRequest>
StashAPIClient::fetchRepositoryForProject(const QString& name, const QString& projectKey,
                                          RepositoryCompletion completion) const
{
    return m_client.start<StashAPIRepository>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("projects"), projectKey, QStringLiteral("repos"), name}),
        [](const QJsonDocument& answer) { return StashAPIRepository::fromJSON(answer.object()); },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
StashAPIClient::fetchRepositoryForUser(const QString& name, const QString& userslug,
                                       RepositoryCompletion completion) const
{
    return m_client.start<StashAPIRepository>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("users"), userslug, QStringLiteral("repos"), name}),
        [](const QJsonDocument& answer) { return StashAPIRepository::fromJSON(answer.object()); },
        std::move(completion));
}

// The path names no user: whose projects come back depends on the authentication headers. Entries
// go through fromProjectJSON, not fromJSON, because a project's JSON is mapped onto the user type.
std::shared_ptr<HostingAPIRequest>
StashAPIClient::fetchAllProjectsForCurrentUser(const PageOptions& options, UsersCompletion completion) const
{
    return m_client.start<QList<StashAPIUser>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("projects")}, pageQuery(options)),
        [](const QJsonDocument& answer) {
            return valuesOf<StashAPIUser>(answer, StashAPIUser::fromProjectJSON);
        },
        std::move(completion));
}

// Only builds the call; nothing is sent until it is passed to start. Callers that write add their
// JSON body to the result first.
KDRESTAPICall StashAPIClient::call(KDRESTAPIMethod method, QStringList path, KDRESTAPICall::Items query)
{
    KDRESTAPICall made;
    made.method = method;
    made.path = std::move(path);
    made.query = std::move(query);
    return made;
}

// "start" counts entries, not pages: to go on after a page whose "nextPageStart" was 25, pass 25,
// not 1.
KDRESTAPICall::Items StashAPIClient::pageQuery(const PageOptions& options)
{
    return {{QStringLiteral("start"), QString::number(options.start)},
            {QStringLiteral("limit"), QString::number(options.limit)}};
}
