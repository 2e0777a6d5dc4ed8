/*
 * Serves canned JSON to HTTP requests from state that tests fill in beforehand. The setters build
 * complete JSON objects and store them, and answer() authenticates a request, splits its path into
 * segments and tries the routes in turn. Lists go through page(), which cuts out one slice and can
 * be told to fail. Objects embed copies of what they refer to, so the user and projects have to be
 * set before repositories, and repositories before their pull requests. One mutex guards the
 * shared state, taken by the setters and by answer(), while the JSON builders rely on their caller
 * holding it.
 */
#include "StashDialect.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Appears only in the links of the built objects; requests are not checked against it.
const QString Host = QStringLiteral("stash.example.test");

LoopbackHTTPServer::Reply json(int status, const QJsonObject& object)
{
    LoopbackHTTPServer::Reply reply;
    reply.status = status;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

// Wraps the message in an "errors" array of one entry. The exception name is the same for every
// status, so a client under test can tell failures apart only by status and message.
LoopbackHTTPServer::Reply failure(int status, const QString& message)
{
    return json(
        status,
        {{QStringLiteral("errors"),
          QJsonArray{QJsonObject{{QStringLiteral("context"), QJsonValue()},
                                 {QStringLiteral("message"), message},
                                 {QStringLiteral("exceptionName"),
                                  QStringLiteral("com.atlassian.bitbucket.AuthorisationException")}}}}});
}

QJsonObject selfLinks(const QString& href)
{
    return {{QStringLiteral("self"), QJsonArray{QJsonObject{{QStringLiteral("href"), href}}}}};
}

} // namespace

StashDialect::StashDialect(QByteArray token, QString username)
    : m_token(std::move(token))
    , m_username(std::move(username))
{
}

// Replaces the user for later calls only: repositories and pull requests built earlier keep the
// copy they embedded. Call it before adding personal repositories, whose key, id and owner are
// taken from it.
void StashDialect::setUser(qint64 id, const QString& slug, const QString& displayName)
{
    const std::lock_guard lock(m_mutex);
    m_user = {{QStringLiteral("name"), m_username},
              {QStringLiteral("emailAddress"), m_username + QStringLiteral("@example.test")},
              {QStringLiteral("id"), id},
              {QStringLiteral("displayName"), displayName},
              {QStringLiteral("active"), true},
              {QStringLiteral("slug"), slug},
              {QStringLiteral("type"), QStringLiteral("NORMAL")},
              {QStringLiteral("links"), selfLinks(QStringLiteral("https://%1/users/%2").arg(Host, slug))}};
}

void StashDialect::addProject(qint64 id, const QString& key, const QString& name)
{
    const std::lock_guard lock(m_mutex);
    m_projects.append(
        {{QStringLiteral("key"), key},
         {QStringLiteral("id"), id},
         {QStringLiteral("name"), name},
         {QStringLiteral("public"), false},
         {QStringLiteral("type"), QStringLiteral("NORMAL")},
         {QStringLiteral("links"), selfLinks(QStringLiteral("https://%1/projects/%2").arg(Host, key))}});
}

void StashDialect::addRepository(qint64 id, const QString& slug, const QString& projectKey)
{
    // Taken here because repositoryJSON() reads the projects and the user without locking. The
    // mutex is not recursive, so the builder could not take it again.
    const std::lock_guard lock(m_mutex);
    m_repositories.append(repositoryJSON(id, slug, projectKey));
}

// Needs m_mutex held by the caller. The project is copied into the result, which is why other
// routes can match a repository by its embedded project key without looking into m_projects.
QJsonObject StashDialect::repositoryJSON(qint64 id, const QString& slug, const QString& projectKey) const
{
    QJsonObject project;
    // The loop runs to the end, so of several projects with one key the last added is used.
    for (const QJsonObject& candidate : std::as_const(m_projects))
        if (candidate.value(QStringLiteral("key")).toString() == projectKey)
            project = candidate;
    QString pathKey = projectKey;
    // An empty key and a key no project has both end up here, so the repository becomes personal.
    // For a user with slug "ann" and id 7 the project gets key "~ann" and id 907.
    if (project.isEmpty()) {
        pathKey = QLatin1Char('~') + m_user.value(QStringLiteral("slug")).toString();
        project = {{QStringLiteral("key"), pathKey},
                   {QStringLiteral("id"), 900 + m_user.value(QStringLiteral("id")).toInteger()},
                   {QStringLiteral("name"), m_user.value(QStringLiteral("displayName"))},
                   {QStringLiteral("type"), QStringLiteral("PERSONAL")},
                   {QStringLiteral("owner"), m_user}};
    }
    // Clone paths carry the key in lower case while the browse link keeps its case: key "PRJ" and
    // slug "tool" give "scm/prj/tool.git" but "projects/PRJ/repos/tool/browse".
    const QString path = pathKey.toLower() + QLatin1Char('/') + slug;
    return QJsonObject(
        {{QStringLiteral("slug"), slug},
         {QStringLiteral("id"), id},
         {QStringLiteral("name"), slug},
         {QStringLiteral("scmId"), QStringLiteral("git")},
         {QStringLiteral("state"), QStringLiteral("AVAILABLE")},
         {QStringLiteral("forkable"), true},
         {QStringLiteral("public"), false},
         {QStringLiteral("project"), project},
         {QStringLiteral("links"),
          QJsonObject{
              {QStringLiteral("clone"),
               QJsonArray{QJsonObject{{QStringLiteral("href"), QStringLiteral("https://%1@%2/scm/%3.git")
                                                                   .arg(m_username, Host, path)},
                                      {QStringLiteral("name"), QStringLiteral("http")}},
                          QJsonObject{{QStringLiteral("href"),
                                       QStringLiteral("ssh://git@%1:7999/%2.git").arg(Host, path)},
                                      {QStringLiteral("name"), QStringLiteral("ssh")}}}},
              {QStringLiteral("self"),
               QJsonArray{QJsonObject{
                   {QStringLiteral("href"),
                    QStringLiteral("https://%1/projects/%2/repos/%3/browse").arg(Host, pathKey, slug)}}}}}}});
}

// Needs m_mutex held by the caller. The repository is looked up by slug alone, the last match
// winning, and its JSON is copied in as it is now; with no match the object stays empty.
QJsonObject StashDialect::pullRequestJSON(const QString& repositorySlug, qint64 id, const QString& title,
                                          const QString& state, const QString& fromBranch,
                                          const QString& toBranch, const QString& headCommit) const
{
    QJsonObject repository;
    for (const QJsonObject& candidate : std::as_const(m_repositories))
        if (candidate.value(QStringLiteral("slug")).toString() == repositorySlug)
            repository = candidate;
    // Both ends of the pull request get the same repository, so none comes from a fork.
    const auto ref = [&](const QString& branch, const QString& hash) {
        return QJsonObject{{QStringLiteral("id"), QStringLiteral("refs/heads/") + branch},
                           {QStringLiteral("displayId"), branch},
                           {QStringLiteral("latestCommit"), hash},
                           {QStringLiteral("repository"), repository}};
    };
    // Read from the embedded project rather than passed in, so a personal repository's link gets
    // its "~" key.
    const QString key =
        repository.value(QStringLiteral("project")).toObject().value(QStringLiteral("key")).toString();
    // Pads the id on the left with "e" to 40 characters: id 12 gives 38 times "e" and then "12".
    // Decimal digits are also hex digits, so the result has the form of a SHA-1 and differs
    // between ids.
    const QString head =
        headCommit.isEmpty() ? QStringLiteral("%1").arg(id, 40, 10, QLatin1Char('e')) : headCommit;
    // "open" and "closed" are both derived from the state and are always opposite: anything but
    // "OPEN", such as "MERGED", counts as closed.
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("version"), 3},
        {QStringLiteral("title"), title},
        {QStringLiteral("description"), QStringLiteral("About %1").arg(title)},
        {QStringLiteral("state"), state},
        {QStringLiteral("open"), state == QLatin1String("OPEN")},
        {QStringLiteral("draft"), false},
        {QStringLiteral("closed"), state != QLatin1String("OPEN")},
        {QStringLiteral("createdDate"), qint64(1715000000000)},
        {QStringLiteral("updatedDate"), qint64(1715100000000)},
        {QStringLiteral("fromRef"), ref(fromBranch, head)},
        {QStringLiteral("toRef"), ref(toBranch, QStringLiteral("f").repeated(40))},
        {QStringLiteral("author"),
         QJsonObject{{QStringLiteral("user"), m_user}, {QStringLiteral("role"), QStringLiteral("AUTHOR")}}},
        {QStringLiteral("links"),
         QJsonObject{
             {QStringLiteral("self"),
              QJsonArray{QJsonObject{
                  {QStringLiteral("href"), QStringLiteral("https://%1/projects/%2/repos/%3/pull-requests/%4")
                                               .arg(Host, key, repositorySlug)
                                               .arg(id)}}}}}}};
}

// Appends, so pull requests are listed in the order they were added. The target branch is always
// "master".
void StashDialect::addPullRequest(const QString& repositorySlug, qint64 id, const QString& title,
                                  const QString& state, const QString& fromBranch, const QString& headCommit)
{
    const std::lock_guard lock(m_mutex);
    m_pullRequests[repositorySlug].append(
        pullRequestJSON(repositorySlug, id, title, state,
                        fromBranch.isEmpty() ? QStringLiteral("topic-%1").arg(id) : fromBranch,
                        QStringLiteral("master"), headCommit));
}

// The failure belongs to the offset, not to one list: every list served through page() fails
// there, on each request, since nothing here removes the entry. A second call for the same offset
// replaces the first.
void StashDialect::failPageStart(qint64 start, int status, const QString& message)
{
    const std::lock_guard lock(m_mutex);
    m_failedStarts.insert(start, {status, message});
}

// Works on the complete list and expects m_mutex to be held. With 60 items and limit 25, start 25
// gives items 25 to 49 and nextPageStart 50; start 50 gives the last 10 and no next start. A
// missing, negative or unreadable start counts as 0, and an unreadable limit becomes 1.
LoopbackHTTPServer::Reply StashDialect::page(const QList<QJsonObject>& items,
                                             const QHash<QString, QString>& query) const
{
    const qint64 start = std::max<qint64>(0, query.value(QStringLiteral("start")).toLongLong());
    // Checked after the start is normalised, so a failure set for 0 also hits a request that names
    // no start.
    if (m_failedStarts.contains(start))
        return failure(m_failedStarts.value(start).first, m_failedStarts.value(start).second);
    // The documented default limit is 25; a server caps it (1,000 by default).
    const qint64 limit =
        std::clamp<qint64>(query.value(QStringLiteral("limit"), QStringLiteral("25")).toLongLong(), 1, 1000);
    QJsonArray values;
    // A start beyond the end adds nothing and yields an empty page that is marked as the last.
    for (qint64 i = start; i < std::min<qint64>(items.size(), start + limit); ++i)
        values.append(items.at(i));
    const bool last = start + limit >= items.size();
    QJsonObject body{{QStringLiteral("size"), values.size()},
                     {QStringLiteral("limit"), limit},
                     {QStringLiteral("isLastPage"), last},
                     {QStringLiteral("values"), values},
                     {QStringLiteral("start"), start}};
    // Present only when more items follow, so a client must look at isLastPage before reading it.
    if (!last)
        body.insert(QStringLiteral("nextPageStart"), start + limit);
    return json(200, body);
}

// The order of the routes matters: several share a path shape, and some don't check the method.
// The first that matches replies, and what none of them takes ends in 404.
LoopbackHTTPServer::Reply StashDialect::answer(const LoopbackHTTPServer::Request& request)
{
    // Held for the whole request, so a setter on another thread takes effect before or after a
    // reply, never within it. Whatever is called from here must not lock m_mutex again.
    const std::lock_guard lock(m_mutex);
    const QUrl target(QString::fromLatin1(request.target));
    const QByteArray authorization = request.header("Authorization");
    const QByteArray basic = "Basic " + (m_username.toUtf8() + ':' + m_token).toBase64();
    // The whole header is compared, before the path is looked at, so wrong credentials give 401
    // even for a resource that does not exist.
    if (authorization != "Bearer " + m_token && authorization != basic)
        return failure(401,
                       QStringLiteral("Authentication failed. Please check your credentials and try again."));
    // If a parameter is repeated, its last value wins.
    QHash<QString, QString> query;
    for (const auto& [name, value] : QUrlQuery(target).queryItems(QUrl::FullyDecoded))
        query.insert(name, value);
    const QString prefix = QStringLiteral("/rest/api/1.0/");
    if (!target.path().startsWith(prefix))
        return failure(404, QStringLiteral("This resource does not exist."));
    // "/rest/api/1.0/projects/PRJ/repos" becomes "projects", "PRJ", "repos". Empty parts are kept,
    // so a trailing slash adds a segment and changes which route matches.
    const QStringList resource = target.path().mid(prefix.size()).split(QLatin1Char('/'));
    // Has to come before the list route below, which accepts any method and would otherwise answer
    // a POST to the same path with a page. An empty result means the request is not a write and
    // goes on.
    if (auto written = answerPullRequestWrite(request, resource, query))
        return *written;
    if (resource.size() == 5 && resource[0] == QLatin1String("projects") &&
        resource[2] == QLatin1String("repos") && resource[4] == QLatin1String("pull-requests")) {
        // Checks that the repository exists in this project, here with the key's exact case. One
        // without pull requests gives an empty page, not 404.
        for (const QJsonObject& repository : std::as_const(m_repositories))
            if (repository.value(QStringLiteral("slug")).toString() == resource[3] &&
                repository.value(QStringLiteral("project"))
                        .toObject()
                        .value(QStringLiteral("key"))
                        .toString() == resource[1])
                return page(m_pullRequests.value(resource[3]), query);
        return failure(404, QStringLiteral("Repository %1 does not exist.").arg(resource[3]));
    }
    // Must stay ahead of the repository list further down, which has the same three segments and
    // does not look at the method.
    if (request.method == "POST" && resource.size() == 3 && resource[0] == QLatin1String("projects") &&
        resource[2] == QLatin1String("repos")) {
        const QString key = resource[1];
        const bool personal = key == QLatin1Char('~') + m_user.value(QStringLiteral("slug")).toString();
        const bool known =
            std::any_of(m_projects.cbegin(), m_projects.cend(), [&](const QJsonObject& project) {
                return project.value(QStringLiteral("key")).toString() == key;
            });
        if (!personal && !known)
            return failure(404, QStringLiteral("Project %1 does not exist.").arg(key));
        const QString name =
            QJsonDocument::fromJson(request.body).object().value(QStringLiteral("name")).toString();
        // "My Tool" becomes "my-tool".
        const QString slug = name.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
        // Compares slugs, not names, so "My Tool" and "my-tool" collide within a project, while
        // another project may use the same slug.
        for (const QJsonObject& repository : std::as_const(m_repositories))
            if (repository.value(QStringLiteral("slug")).toString() == slug &&
                repository.value(QStringLiteral("project"))
                        .toObject()
                        .value(QStringLiteral("key"))
                        .toString() == key)
                return failure(409, QStringLiteral("This repository URL is already taken."));
        // The empty key makes repositoryJSON() build the personal project. The id is consumed only
        // here, after the refusals above, so the first repository created gets 7000.
        QJsonObject created = repositoryJSON(m_nextRepositoryID++, slug, personal ? QString() : key);
        // repositoryJSON() uses the slug as the name; this puts back the name as requested.
        created.insert(QStringLiteral("name"), name);
        m_repositories.append(created);
        return json(201, created);
    }
    if (auto read = answerPullRequestRead(resource, query))
        return *read;
    if (request.method == "GET" && resource.size() == 4 && resource[2] == QLatin1String("repos") &&
        (resource[0] == QLatin1String("projects") || resource[0] == QLatin1String("users"))) {
        // A user's slug turns into the personal key that repositoryJSON() stored: "users/ann"
        // looks for "~ann". The key is then matched in any case, the repository slug exactly.
        const QString key = resource[0] == QLatin1String("users") ? QLatin1Char('~') + resource[1] : resource[1];
        for (const QJsonObject& repository : std::as_const(m_repositories))
            if (repository.value(QStringLiteral("slug")).toString() == resource[3] &&
                repository.value(QStringLiteral("project"))
                        .toObject()
                        .value(QStringLiteral("key"))
                        .toString()
                        .compare(key, Qt::CaseInsensitive) == 0)
                return json(200, repository);
        return failure(404, QStringLiteral("Repository %1 does not exist.").arg(resource[3]));
    }
    // Without a filter the page is empty. With one, the single user is found by any part of the
    // name, so "AN" finds "ann".
    if (resource == QStringList{QStringLiteral("users")}) {
        const QString filter = query.value(QStringLiteral("filter"));
        QList<QJsonObject> users;
        if (!filter.isEmpty() &&
            m_user.value(QStringLiteral("name")).toString().contains(filter, Qt::CaseInsensitive))
            users.append(m_user);
        return page(users, query);
    }
    if (resource == QStringList{QStringLiteral("projects")})
        return page(m_projects, query);
    // An unknown project or user gives an empty page with status 200, unlike the single repository
    // above.
    if (resource.size() == 3 && resource[2] == QLatin1String("repos")) {
        QList<QJsonObject> repositories;
        for (const QJsonObject& repository : std::as_const(m_repositories)) {
            const QJsonObject project = repository.value(QStringLiteral("project")).toObject();
            const bool personal =
                project.value(QStringLiteral("type")).toString() == QLatin1String("PERSONAL");
            // Personal repositories show only under "users", so "projects/~ann/repos" lists none
            // of them.
            if ((resource[0] == QLatin1String("projects") && !personal &&
                 project.value(QStringLiteral("key")).toString() == resource[1]) ||
                (resource[0] == QLatin1String("users") && personal &&
                 m_user.value(QStringLiteral("slug")).toString() == resource[1]))
                repositories.append(repository);
        }
        return page(repositories, query);
    }
    return failure(404, QStringLiteral("This resource does not exist."));
}
