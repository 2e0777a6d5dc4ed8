/*
 * Answers a repository service's REST calls from memory, for tests: setters fill lists of JSON
 * objects, and replies are cut from those lists. A request enters at answer(), which lets route()
 * check the path prefix, the credentials and the one-time password in that order and then choose a
 * branch by path. Paged lists leave through page(), which slices them and adds the link header.
 * Setters and route() share their state under m_mutex, which is not recursive, so helpers called
 * inside route() must not lock it again. Last, answer() rewrites the example host in the body to
 * the server set by setHost().
 */
#include "GitHubDialect.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Takes either an array or an object, since lists and single records share this path. A value that
// is neither goes through toObject() and is sent as an empty object.
LoopbackHTTPServer::Reply json(int status, const QJsonValue& value)
{
    LoopbackHTTPServer::Reply reply;
    reply.status = status;
    reply.body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                 : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return reply;
}

// Gives errors the same body shape whatever the status, so a client can read "message" from a 401
// as from a 404.
LoopbackHTTPServer::Reply failure(int status, const QString& message)
{
    return json(status, QJsonObject{{QStringLiteral("message"), message},
                                    {QStringLiteral("documentation_url"),
                                     QStringLiteral("https://docs.github.com/rest")}});
}

// One shape serves users and organizations; only "type" tells them apart. The "html_url" uses the
// example host that answer() rewrites, while the avatar host differs from it and stays as written.
QJsonObject accountJSON(qint64 id, const QString& login, bool isOrganization)
{
    return {
        {QStringLiteral("login"), login},
        {QStringLiteral("id"), id},
        {QStringLiteral("avatar_url"), QStringLiteral("https://avatars.example.test/u/%1").arg(id)},
        {QStringLiteral("html_url"), QStringLiteral("https://github.example.test/%1").arg(login)},
        {QStringLiteral("type"), isOrganization ? QStringLiteral("Organization") : QStringLiteral("User")}};
}

} // namespace

GitHubDialect::GitHubDialect(QByteArray token, QByteArray pathPrefix)
    : m_token(std::move(token))
    , m_pathPrefix(std::move(pathPrefix))
{
}

// Static and without a lock, so setters can call it while they hold m_mutex. The dates and counts
// are fixed, which keeps answers the same from run to run.
QJsonObject GitHubDialect::repositoryJSON(qint64 id, const QString& ownerLogin, qint64 ownerID,
                                          const QString& name, bool ownerIsOrganization)
{
    // Owner "ada" and name "tools" give "ada/tools". route() finds a single repository by this
    // text, and the web, clone and ssh addresses are built from it.
    const QString fullName = ownerLogin + QLatin1Char('/') + name;
    return {{QStringLiteral("id"), id},
            {QStringLiteral("name"), name},
            {QStringLiteral("full_name"), fullName},
            {QStringLiteral("owner"), accountJSON(ownerID, ownerLogin, ownerIsOrganization)},
            {QStringLiteral("private"), false},
            {QStringLiteral("html_url"), QStringLiteral("https://github.example.test/%1").arg(fullName)},
            {QStringLiteral("description"), QStringLiteral("About %1").arg(name)},
            {QStringLiteral("fork"), false},
            {QStringLiteral("created_at"), QStringLiteral("2024-01-02T03:04:05Z")},
            {QStringLiteral("updated_at"), QStringLiteral("2024-02-03T04:05:06Z")},
            {QStringLiteral("pushed_at"), QStringLiteral("2024-03-04T05:06:07Z")},
            {QStringLiteral("clone_url"), QStringLiteral("https://github.example.test/%1.git").arg(fullName)},
            {QStringLiteral("ssh_url"), QStringLiteral("git@github.example.test:%1.git").arg(fullName)},
            {QStringLiteral("forks_count"), 1},
            {QStringLiteral("watchers_count"), 2}};
}

// Replaces the whole user, so nothing from an earlier call remains. Name and email are added here
// and not in accountJSON(), so owners inside repositories do not carry them.
void GitHubDialect::setUser(qint64 id, const QString& login, const QString& name)
{
    const std::lock_guard lock(m_mutex);
    m_user = accountJSON(id, login, false);
    m_user.insert(QStringLiteral("name"), name);
    m_user.insert(QStringLiteral("email"), QStringLiteral("%1@example.test").arg(login));
}

void GitHubDialect::addUserRepository(qint64 id, const QString& ownerLogin, qint64 ownerID,
                                      const QString& name, bool ownerIsOrganization)
{
    const std::lock_guard lock(m_mutex);
    m_userRepositories.append(repositoryJSON(id, ownerLogin, ownerID, name, ownerIsOrganization));
}

// Only lists the organization. Its repositories are kept apart, and until
// addOrganizationRepository() has added one, route() answers 404 for that organization's
// repository list.
void GitHubDialect::addOrganization(qint64 id, const QString& login)
{
    const std::lock_guard lock(m_mutex);
    // The list's entries are organisation summaries: no "type".
    QJsonObject organization = accountJSON(id, login, true);
    organization.remove(QStringLiteral("type"));
    organization.insert(QStringLiteral("description"), QString());
    m_organizations.append(organization);
}

// Call addOrganization() first: the owner's ID is looked up among the organizations already
// listed, by exact login.
void GitHubDialect::addOrganizationRepository(const QString& organization, qint64 id, const QString& name)
{
    const std::lock_guard lock(m_mutex);
    // Stays 0 when no listed organization has this login; the repository is added all the same,
    // with 0 as its owner's ID.
    qint64 ownerID = 0;
    for (const QJsonObject& entry : std::as_const(m_organizations))
        if (entry.value(QStringLiteral("login")).toString() == organization)
            ownerID = entry.value(QStringLiteral("id")).toInteger();
    // The index operator creates the list on first use, and it is this entry that makes route()
    // answer the organization's repository list instead of 404.
    m_organizationRepositories[organization].append(repositoryJSON(id, organization, ownerID, name, true));
}

// Applies by page number to whatever list goes through page(), not to one path. The entry is kept
// after use, so asking for the page again fails again; a second call for the same page replaces
// status and message.
void GitHubDialect::failPage(qint64 page, int status, const QString& message)
{
    const std::lock_guard lock(m_mutex);
    m_failedPages.insert(page, {status, message});
}

void GitHubDialect::answerPageEmpty(qint64 page)
{
    const std::lock_guard lock(m_mutex);
    m_emptyPages.append(page);
}

// Head and base both name the given repository and user, so the result describes a pull request
// within one repository, into "main". The caller supplies the head's hash; the base's is a fixed
// run of 40 characters.
QJsonObject GitHubDialect::pullRequestJSON(qint64 id, qint64 number, const QString& title,
                                           const QJsonObject& user, const QString& head, const QString& sha,
                                           const QJsonObject& repository)
{
    // Read from the repository object, so pass one that has "full_name", such as a result of
    // repositoryJSON(); without it the web address lacks the owner and name.
    const QString fullName = repository.value(QStringLiteral("full_name")).toString();
    return {{QStringLiteral("id"), id},
            {QStringLiteral("number"), number},
            {QStringLiteral("state"), QStringLiteral("open")},
            {QStringLiteral("draft"), false},
            {QStringLiteral("title"), title},
            {QStringLiteral("body"), QStringLiteral("About %1").arg(title)},
            {QStringLiteral("user"), user},
            {QStringLiteral("html_url"),
             QStringLiteral("https://github.example.test/%1/pull/%2").arg(fullName).arg(number)},
            {QStringLiteral("created_at"), QStringLiteral("2024-05-06T07:08:09Z")},
            {QStringLiteral("closed_at"), QJsonValue()},
            {QStringLiteral("merged_at"), QJsonValue()},
            {QStringLiteral("assignee"), QJsonValue()},
            {QStringLiteral("assignees"), QJsonArray()},
            {QStringLiteral("head"), QJsonObject{{QStringLiteral("ref"), head},
                                                 {QStringLiteral("sha"), sha},
                                                 {QStringLiteral("user"), user},
                                                 {QStringLiteral("repo"), repository}}},
            {QStringLiteral("base"), QJsonObject{{QStringLiteral("ref"), QStringLiteral("main")},
                                                 {QStringLiteral("sha"), QStringLiteral("f").repeated(40)},
                                                 {QStringLiteral("user"), user},
                                                 {QStringLiteral("repo"), repository}}}};
}

// The name is an exact key: route() looks pull requests up by "owner/name" with case respected,
// unlike its lookup of a single repository.
void GitHubDialect::addPullRequest(const QString& fullName, const QJsonObject& pullRequest)
{
    const std::lock_guard lock(m_mutex);
    QList<QJsonObject>& served = m_pullRequests[fullName];
    for (QJsonObject& existing : served)
        if (existing.value(QStringLiteral("id")) == pullRequest.value(QStringLiteral("id"))) {
            // Overwriting in place keeps the pull request's position, so the order of the list and
            // its division into pages do not change with an update.
            existing = pullRequest;
            return;
        }
    served.append(pullRequest);
}

// Add the repository before calling this, because "fork" is set only on user repositories present
// now. The parent is stored by ID apart from them, and route() joins it to the repository's own
// answer.
void GitHubDialect::setRepositoryParent(qint64 id, const QJsonObject& parent)
{
    const std::lock_guard lock(m_mutex);
    m_parents.insert(id, parent);
    for (QJsonObject& repository : m_userRepositories)
        if (repository.value(QStringLiteral("id")).toInteger() == id)
            repository.insert(QStringLiteral("fork"), true);
}

void GitHubDialect::requireOneTimePassword(bool required)
{
    const std::lock_guard lock(m_mutex);
    m_requiresOneTimePassword = required;
}

// Expects m_mutex to be held, as it reads the failed and empty pages without locking. With 45
// items, "per_page" 20 and "page" 3 it sends the items at indexes 40 to 44.
LoopbackHTTPServer::Reply GitHubDialect::page(const QList<QJsonObject>& items, const QByteArray& path,
                                              const QHash<QString, QString>& query)
{
    // A missing number means page 1. Text that is not a number converts to 0, which the lower
    // bound also turns into 1, so the start index below cannot be negative for it.
    const qint64 page =
        qMax<qint64>(1, query.value(QStringLiteral("page"), QStringLiteral("1")).toLongLong());
    // The default is 30 and the range 1 to 100: 500 becomes 100, and 0 becomes 1, which also keeps
    // the division for the last page from dividing by zero.
    const qint64 perPage = qBound(
        qint64(1), query.value(QStringLiteral("per_page"), QStringLiteral("30")).toLongLong(), qint64(100));
    // Checked before slicing, so a page set to fail does so even when it lies beyond the end of
    // the list.
    if (const auto failed = m_failedPages.constFind(page); failed != m_failedPages.constEnd())
        return failure(failed->first, failed->second);
    // A page marked empty skips only the filling. The links below are still computed from the full
    // item count, so a client must follow "next" and not stop at an empty array.
    QJsonArray entries;
    if (!m_emptyPages.contains(page))
        for (qint64 i = (page - 1) * perPage; i < qMin<qint64>(items.size(), page * perPage); ++i)
            entries.append(items.at(i));
    LoopbackHTTPServer::Reply reply = json(200, entries);
    // Rounds up: 45 items at 20 a page give (45 + 19) / 20 = 3. An empty list still counts as one
    // page, so its first page gets no links.
    const qint64 lastPage = qMax<qint64>(1, (items.size() + perPage - 1) / perPage);
    // The path must include the prefix, which is why callers pass m_pathPrefix in front of it.
    // Only "page" and "per_page" are written; other parameters of the request are not repeated.
    const auto link = [&](qint64 number, const char* relation) {
        return "<http://127.0.0.1" + path + "?page=" + QByteArray::number(number) +
               "&per_page=" + QByteArray::number(perPage) + ">; rel=\"" + relation + '"';
    };
    QList<QByteArray> links;
    // The first of three pages carries "next" and "last", the second all four relations, and the
    // third only "first" and "prev". A missing "next" is what ends a client's walk.
    if (page < lastPage)
        links << link(page + 1, "next") << link(lastPage, "last");
    if (page > 1)
        links << link(1, "first") << link(page - 1, "prev");
    if (!links.isEmpty())
        reply.headers.append(std::pair<QByteArray, QByteArray>("Link", links.join(", ")));
    return reply;
}

// Takes effect when answers are sent, not when records are added, so it may be called after the
// setters. Give the address without a trailing slash, since the text that follows it in the
// records begins with one.
void GitHubDialect::setHost(const QUrl& server)
{
    const std::lock_guard lock(m_mutex);
    m_server = server;
}

// Stores the key text as given and does not look for duplicates; only a POST to the key list does.
// That check compares against trimmed text, so pass a key without surrounding spaces if a repeat
// is to be noticed.
void GitHubDialect::addPublicKey(qint64 id, const QString& title, const QString& key)
{
    const std::lock_guard lock(m_mutex);
    m_publicKeys.append({{QStringLiteral("id"), id},
                         {QStringLiteral("title"), title},
                         {QStringLiteral("key"), key},
                         {QStringLiteral("created_at"), QStringLiteral("2024-05-06T07:08:09Z")},
                         {QStringLiteral("verified"), true},
                         {QStringLiteral("read_only"), false}});
}

// Returns the list as it stands under the lock, so a test can look at it while requests go on
// changing the original.
QList<QJsonObject> GitHubDialect::publicKeys()
{
    const std::lock_guard lock(m_mutex);
    return m_publicKeys;
}

// route() must return, and so release m_mutex, before the lock is taken here; taking it first
// would deadlock.
LoopbackHTTPServer::Reply GitHubDialect::answer(const LoopbackHTTPServer::Request& request)
{
    LoopbackHTTPServer::Reply reply = route(request);
    const std::lock_guard lock(m_mutex);
    if (!m_server.isEmpty()) {
        // Works on the serialized body, so it also reaches nested owners and repositories; headers
        // are left alone. The full web address has to go first: replacing the bare host first
        // would break it up and lose the server's scheme and port. What the second replacement
        // then finds is the host in ssh addresses.
        reply.body.replace("https://github.example.test", m_server.toString().toUtf8());
        reply.body.replace("github.example.test", m_server.host().toUtf8());
    }
    return reply;
}

// Holds the lock from start to end, so one request sees and changes a consistent state. The order
// of the branches matters, because several of them match on the path alone and would answer
// whatever the method.
LoopbackHTTPServer::Reply GitHubDialect::route(const LoopbackHTTPServer::Request& request)
{
    const std::lock_guard lock(m_mutex);
    const QUrl target(QString::fromLatin1(request.target));
    // Kept percent-encoded until it has been split, so an encoded slash inside a name does not
    // become a separator. The branches decode the single segments they need.
    QByteArray path = target.path(QUrl::FullyEncoded).toLatin1();
    if (!path.startsWith(m_pathPrefix + '/'))
        return failure(404, QStringLiteral("Not Found"));
    // With the prefix "/api/v3", "/api/v3/user" becomes "/user"; with an empty prefix nothing is
    // cut. The branches below can then ignore which kind of server is played.
    path = path.mid(m_pathPrefix.size());
    QHash<QString, QString> query;
    // When a parameter is repeated, the last value wins.
    for (const auto& [name, value] : QUrlQuery(target).queryItems(QUrl::FullyDecoded))
        query.insert(name, value);
    // Comes before the token check, because these calls sign in with a password and would
    // otherwise end in 401.
    if (auto answered = answerAuthorizations(request, path, query))
        return *answered;
    const bool isSearch = path == "/search/repositories";
    const QByteArray authorization = request.header("Authorization");
    // The offset 6 is the length of "token " with its space, leaving the bare token to compare
    // with the issued ones.
    const bool issued = authorization.startsWith("token ") && m_issuedTokens.contains(authorization.mid(6));
    if (!isSearch && authorization != "token " + m_token && !issued)
        return failure(401, QStringLiteral("Bad credentials"));
    // Asks only that the header is not empty; its value is not compared. The search is held to
    // this too, although it passes without a token.
    if (m_requiresOneTimePassword && request.header("X-GitHub-OTP").isEmpty()) {
        LoopbackHTTPServer::Reply reply =
            failure(401, QStringLiteral("Must specify two-factor authentication OTP code."));
        reply.headers.append(std::pair<QByteArray, QByteArray>("X-GitHub-OTP", "required; app"));
        return reply;
    }
    if (path == "/user")
        return json(200, m_user);
    if (path == "/user/repos")
        return page(m_userRepositories, m_pathPrefix + path, query);
    if (path == "/user/orgs")
        return page(m_organizations, m_pathPrefix + path, query);
    // Has to precede the plain "/user/keys" branch, which does not look at the method and would
    // answer a POST with the list.
    if (path == "/user/keys" && request.method == "POST") {
        // A body that is not a JSON object yields an empty one, so the key is empty and the
        // request ends in the 422 below.
        const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
        const QString key = sent.value(QStringLiteral("key")).toString().trimmed();
        const bool taken =
            std::any_of(m_publicKeys.cbegin(), m_publicKeys.cend(), [&](const QJsonObject& known) {
                return known.value(QStringLiteral("key")).toString() == key;
            });
        if (key.isEmpty() || taken) {
            QJsonObject body{
                {QStringLiteral("message"), QStringLiteral("Validation Failed")},
                {QStringLiteral("errors"),
                 QJsonArray{
                     QJsonObject{{QStringLiteral("resource"), QStringLiteral("PublicKey")},
                                 {QStringLiteral("code"), QStringLiteral("custom")},
                                 {QStringLiteral("field"), QStringLiteral("key")},
                                 {QStringLiteral("message"), taken ? QStringLiteral("key is already in use")
                                                                   : QStringLiteral("key is invalid")}}}},
                {QStringLiteral("documentation_url"), QStringLiteral("https://docs.github.com/rest")}};
            return json(422, body);
        }
        // IDs count up from 1000, so keys added by addPublicKey() should use others: deletion
        // removes the first key with a matching ID. A title that was not sent is undefined and
        // leaves the record without that field.
        QJsonObject created{{QStringLiteral("id"), m_nextPublicKeyID++},
                            {QStringLiteral("title"), sent.value(QStringLiteral("title"))},
                            {QStringLiteral("key"), key},
                            {QStringLiteral("created_at"), QStringLiteral("2024-05-06T07:08:09Z")},
                            {QStringLiteral("verified"), true},
                            {QStringLiteral("read_only"), false}};
        m_publicKeys.append(created);
        return json(201, created);
    }
    if (path == "/user/keys")
        return page(m_publicKeys, m_pathPrefix + path, query);
    // The leading slash makes the first segment empty, so "/user/keys/7" has four segments and the
    // ID is segments[3].
    const QList<QByteArray> segments = path.split('/');
    // Given its turn before the reading branches, since the one for pull requests would take a
    // write for a read.
    if (auto written = answerPullRequestWrite(request, segments, query))
        return *written;
    if (segments.size() == 4 && segments[1] == "user" && segments[2] == "keys" &&
        request.method == "DELETE") {
        // Text that is not a number becomes 0 and normally matches no key, which leads to the 404
        // after the loop.
        const qint64 id = segments[3].toLongLong();
        for (qsizetype i = 0; i < m_publicKeys.size(); ++i)
            if (m_publicKeys.at(i).value(QStringLiteral("id")).toInteger() == id) {
                // The loop must not go on after the removal, as the later keys have moved down by
                // one; returning at once sees to that.
                m_publicKeys.removeAt(i);
                LoopbackHTTPServer::Reply reply;
                reply.status = 204;
                return reply;
            }
        return failure(404, QStringLiteral("Not Found"));
    }
    if (segments.size() == 4 && segments[1] == "orgs" && segments[3] == "repos") {
        const QString organization = QUrl::fromPercentEncoding(segments[2]);
        if (!m_organizationRepositories.contains(organization))
            return failure(404, QStringLiteral("Not Found"));
        return page(m_organizationRepositories.value(organization), m_pathPrefix + path, query);
    }
    if (segments.size() >= 5 && segments[1] == "repos" && segments[4] == "pulls") {
        const QString fullName = QUrl::fromPercentEncoding(segments[2]) + QLatin1Char('/') +
                                 QUrl::fromPercentEncoding(segments[3]);
        // An unknown repository gives an empty list here, so listing its pull requests answers 200
        // with no entries, while asking for a single one answers 404.
        const QList<QJsonObject> pulls = m_pullRequests.value(fullName);
        if (segments.size() == 5) {
            QList<QJsonObject> listed;
            // Iterates by value on purpose: the statistics are removed from a copy, and the stored
            // pull request keeps them for its own answer.
            for (QJsonObject pull : pulls) {
                for (const char* key : {"commits", "additions", "deletions", "changed_files", "comments"})
                    pull.remove(QLatin1String(key));
                listed.append(pull);
            }
            return page(listed, m_pathPrefix + path, query);
        }
        for (const QJsonObject& pull : pulls)
            if (QByteArray::number(pull.value(QStringLiteral("number")).toInteger()) == segments[5])
                return json(200, pull);
        return failure(404, QStringLiteral("Not Found"));
    }
    // GET /repos/{owner}/{repo}
    if (segments.size() == 4 && segments[1] == "repos") {
        const QString owner = QUrl::fromPercentEncoding(segments[2]);
        const QString name = QUrl::fromPercentEncoding(segments[3]);
        // User repositories come first, so one of them wins over an organization's repository of
        // the same full name.
        QList<QJsonObject> candidates = m_userRepositories;
        for (const auto& repositories : std::as_const(m_organizationRepositories))
            candidates += repositories;
        for (const QJsonObject& repository : std::as_const(candidates))
            if (repository.value(QStringLiteral("full_name"))
                    .toString()
                    .compare(owner + QLatin1Char('/') + name, Qt::CaseInsensitive) == 0) {
                // The parent goes into a copy, which keeps it out of the lists served from the
                // stored repository.
                QJsonObject answered = repository;
                if (const auto parent =
                        m_parents.constFind(repository.value(QStringLiteral("id")).toInteger());
                    parent != m_parents.constEnd())
                    answered.insert(QStringLiteral("parent"), *parent);
                return json(200, answered);
            }
        return failure(404, QStringLiteral("Not Found"));
    }
    if (isSearch) {
        // Matches the whole text against the name alone, ignoring case, and only among user
        // repositories. A missing or empty text is contained in every name and so finds them all.
        const QString text = query.value(QStringLiteral("q"));
        QJsonArray items;
        for (const QJsonObject& repository : std::as_const(m_userRepositories))
            if (repository.value(QStringLiteral("name")).toString().contains(text, Qt::CaseInsensitive))
                items.append(repository);
        // Sends all matches at once without page(), so page numbers and the pages set to fail or
        // be empty have no effect on a search.
        return json(200, QJsonObject{{QStringLiteral("total_count"), items.size()},
                                     {QStringLiteral("incomplete_results"), false},
                                     {QStringLiteral("items"), items}});
    }
    return failure(404, QStringLiteral("Not Found"));
}
