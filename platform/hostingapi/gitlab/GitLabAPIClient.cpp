/*
 * Turns credentials into an authenticated transport for a GitLab server and makes the calls for
 * users, projects and groups over it. The constructor settles the base URL, the authentication
 * header and the functions that read paging and errors. Each fetch then only builds a call and
 * names a decoder for its answer. Users and projects are read straight from the answer's text,
 * groups from a JSON document.
 */
#include "GitLabAPIClient.h"

#include <QJsonArray>

namespace {

// "…/api/v<digits>", closing "/"s aside: compared by hand, since a client is made for every check.
bool endsInAPIVersion(QStringView path)
{
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // ASCII digits only: QChar::isDigit would accept the decimal digits of other scripts too.
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype digits = 0;
    // The size is tested first, so a path that is empty or all digits never indexes below 0.
    while (digits < path.size() && isDigit(path.at(path.size() - 1 - digits)))
        ++digits;
    // "/api/v4/" loses its slash, counts one digit and leaves "/api/v", so it matches; "/api/v"
    // has no digit and doesn't.
    return digits > 0 && path.chopped(digits).endsWith(QLatin1String("/api/v"));
}

QUrl baseURL(const GitLabAPICredentials& credentials)
{
    // A version in the address wins: serverAPIVersion isn't looked at then.
    if (endsInAPIVersion(credentials.serverURL.path()))
        return HostingAPIErrors::APIBaseURL(credentials.serverURL);
    // A version of 3 gives "/api/v3"; 0 counts as unset and gives "/api/v4".
    return HostingAPIErrors::APIBaseURL(
        credentials.serverURL,
        QStringLiteral("/api/v") +
            QString::number(credentials.serverAPIVersion ? credentials.serverAPIVersion : 4));
}

HostingAPIPaging pagingOfNextPageHeader(const KDRESTAPIResponse& response)
{
    HostingAPIPaging paging;
    // The service leaves this header empty on the last page. Empty, missing or non-numeric text
    // converts to 0, which the next line takes as no further page; "3" means page 3 follows.
    paging.nextPageNumber = response.header("X-Next-Page").trimmed().toLongLong();
    paging.hasNextPage = paging.nextPageNumber > 0;
    // Left out by the service for lists of more than 10,000 entries.
    paging.lastPageNumber = response.header("X-Total-Pages").trimmed().toLongLong();
    return paging;
}

// {"message": "…"}, {"message": {"field": ["…"]}} or {"error": "…", "error_description": "…"}
QString messageOfErrorBody(const QJsonDocument& body)
{
    const QJsonObject object = body.object();
    const QJsonValue message = object.value(QLatin1String("message"));
    QStringList parts;
    // Field errors become a line each, led by the field's name: {"title": ["can't be blank"]}
    // gives "title can't be blank".
    if (message.isObject()) {
        const QJsonObject fields = message.toObject();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            for (const QJsonValue& entry : it.value().toArray())
                parts.append(it.key() + QLatin1Char(' ') + entry.toString());
    } else {
        parts.append(message.toString());
    }
    // The description is preferred, and the shorter "error" code stands in when there is none.
    // Either one follows what "message" gave.
    parts.append(object.value(QLatin1String("error_description"))
                     .toString(object.value(QLatin1String("error")).toString()));
    // Absent texts were appended as null strings. An empty string equals a null one, so this drops
    // both and no blank lines reach the joined message.
    parts.removeAll(QString());
    return parts.join(QLatin1Char('\n'));
}

// A refused write names its fields in a message object: {"message": {"title": ["can't be blank"]}}.
QVariantList validationErrorsOfErrorBody(const QJsonDocument& body)
{
    // A message that is plain text converts to an empty object, so such an error gives no entries.
    QVariantList entries;
    const QJsonObject fields = body.object().value(QLatin1String("message")).toObject();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // A field may hold one message or a list of them; a single one is wrapped so that both
        // take the same loop. Two messages for "title" give two entries with that field.
        const QJsonArray messages = it.value().isArray() ? it.value().toArray() : QJsonArray{it.value()};
        for (const QJsonValue& message : messages)
            if (message.isString())
                entries.append(QVariantMap{{QStringLiteral("field"), it.key()},
                                           {QStringLiteral("message"), message.toString()}});
    }
    return entries;
}

// Decodes an array entry by entry. An entry its type refuses is left out and the rest are kept, so
// the list can be shorter than the page. An empty array gives an empty list, while an answer that
// is no array gives none.
template <class Item> std::optional<QList<Item>> listOf(const QJsonDocument& answer)
{
    if (!answer.isArray())
        return std::nullopt;
    QList<Item> items;
    for (const QJsonValue& entry : answer.array())
        if (auto item = Item::fromJSON(entry.toObject()))
            items.append(std::move(*item));
    return items;
}

} // namespace

HostingAPIErrorDomain GitLabAPIClient::errorDomain()
{
    return {QString::fromLatin1(GitLabAPIErrorDomain), QStringLiteral("GitLabAPI")};
}

GitLabAPIClient::GitLabAPIClient(const GitLabAPICredentials& credentials)
    : m_credentials(credentials)
    , m_client(baseURL(credentials), {errorDomain(), messageOfErrorBody, nullptr, pagingOfNextPageHeader,
                                      validationErrorsOfErrorBody, true})
{
    // Only one header is set: the private token wins when both are given. With neither, no
    // authentication header is set here.
    if (!credentials.privateToken.isEmpty())
        m_client.setAuthenticationHeaders({{"PRIVATE-TOKEN", credentials.privateToken.toUtf8()}});
    else if (!credentials.accessToken.isEmpty())
        m_client.setAuthenticationHeaders({{"Authorization", "Bearer " + credentials.accessToken.toUtf8()}});
    m_client.setServerTrustExceptionCookie(credentials.serverTrustExceptionCookie);
}

// The lambda picks the overload that reads text; fromJSON alone would be ambiguous as a decoder.
// listFromJSON has one form and is passed by name below.
std::shared_ptr<HostingAPIRequest> GitLabAPIClient::fetchCurrentUser(UserCompletion completion) const
{
    return m_client.startReadingText<GitLabAPIUser>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("user")}),
        [](QByteArrayView answer) { return GitLabAPIUser::fromJSON(answer); }, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitLabAPIClient::fetchAllProjectsForCurrentUser(const PageOptions& options, ProjectsCompletion completion,
                                                HostingAPIClient::PagingHandler pagingHandler) const
{
    KDRESTAPICall::Items query = pageQuery(options);
    // Without this the service lists every project visible to the user, public ones of strangers
    // included.
    query.append({QStringLiteral("membership"), QStringLiteral("true")});
    return m_client.startReadingText<QList<GitLabAPIProject>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("projects")}, query), GitLabAPIProject::listFromJSON,
        std::move(completion), std::move(pagingHandler));
}

std::shared_ptr<HostingAPIRequest>
GitLabAPIClient::fetchAllProjectsForGroup(qint64 groupID, const PageOptions& options,
                                          ProjectsCompletion completion,
                                          HostingAPIClient::PagingHandler pagingHandler) const
{
    // No include_subgroups is sent, so by the service's default the projects of nested groups
    // aren't in the list.
    return m_client.startReadingText<QList<GitLabAPIProject>>(
        call(KDRESTAPIMethod::Get,
             {QStringLiteral("groups"), QString::number(groupID), QStringLiteral("projects")},
             pageQuery(options)),
        GitLabAPIProject::listFromJSON, std::move(completion), std::move(pagingHandler));
}

// Fetches the one page that options names. No paging handler is taken, so this call doesn't tell
// the caller of further pages.
std::shared_ptr<HostingAPIRequest>
GitLabAPIClient::fetchAllGroupsForCurrentUser(const PageOptions& options, GroupsCompletion completion) const
{
    return m_client.start<QList<GitLabAPIGroup>>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("groups")}, pageQuery(options)), listOf<GitLabAPIGroup>,
        std::move(completion));
}

// The name is the project's path, as in GitLabAPIProject::name, not its title. Owner
// "group/subgroup" and name "tool" make the single segment "group/subgroup/tool"; split at its
// slashes, it would address another resource.
std::shared_ptr<HostingAPIRequest> GitLabAPIClient::fetchProject(const QString& name, const QString& owner,
                                                                 ProjectCompletion completion) const
{
    return m_client.startReadingText<GitLabAPIProject>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("projects"), owner + QLatin1Char('/') + name}),
        [](QByteArrayView answer) { return GitLabAPIProject::fromJSON(answer); }, std::move(completion));
}

std::shared_ptr<HostingAPIRequest> GitLabAPIClient::fetchGroup(qint64 groupID,
                                                               GroupCompletion completion) const
{
    return m_client.start<GitLabAPIGroup>(
        call(KDRESTAPIMethod::Get, {QStringLiteral("groups"), QString::number(groupID)}),
        [](const QJsonDocument& answer) { return GitLabAPIGroup::fromJSON(answer.object()); },
        std::move(completion));
}

// Needs no client, so other classes can build a call first and hand it to start or
// startReadingText. The path is given as unjoined segments.
KDRESTAPICall GitLabAPIClient::call(KDRESTAPIMethod method, QStringList path, KDRESTAPICall::Items query)
{
    KDRESTAPICall made;
    made.method = method;
    made.path = std::move(path);
    made.query = std::move(query);
    return made;
}

// Pages count from 1. The service caps per_page at 100, which is also the default here, so a
// larger value brings no more entries.
KDRESTAPICall::Items GitLabAPIClient::pageQuery(const PageOptions& options)
{
    return {{QStringLiteral("page"), QString::number(options.page)},
            {QStringLiteral("per_page"), QString::number(options.itemsPerPage)}};
}
