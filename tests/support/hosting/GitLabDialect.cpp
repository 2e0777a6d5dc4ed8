/*
 * Plays a GitLab server from memory: users, groups, projects, keys, merge requests and notes are
 * kept as ready-made JSON objects and handed out by URL. Setters fill that state, answer() passes
 * a request to route(), which picks the objects and pages or wraps them, and answer() then swaps
 * the placeholder host for the real one. State is guarded by one non-recursive mutex, so helpers
 * called from a locked method must not lock again. Objects are built when they are added and copy
 * what they refer to, so set the user first, then parent groups, then subgroups, then projects.
 */
#include "GitLabDialect.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Takes an array or an object, since lists and single resources share this path. A value that is
// neither becomes an empty object.
LoopbackHTTPServer::Reply json(int status, const QJsonValue& value)
{
    LoopbackHTTPServer::Reply reply;
    reply.status = status;
    reply.body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                 : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return reply;
}

LoopbackHTTPServer::Reply failure(int status, const QString& message)
{
    return json(status, QJsonObject{{QStringLiteral("message"), message}});
}

} // namespace

// The version list decides which "/api/vN" prefixes exist; a request below another version gets a
// 404 whatever its token.
GitLabDialect::GitLabDialect(QByteArray privateToken, QList<int> apiVersions)
    : m_privateToken(std::move(privateToken))
    , m_apiVersions(std::move(apiVersions))
{
}

void GitLabDialect::setPrivateToken(QByteArray privateToken)
{
    const std::lock_guard lock(m_mutex);
    m_privateToken = std::move(privateToken);
}

// Replaces the whole user. Projects hold a copy of the user as namespace and owner, so those added
// earlier keep the former one. The addresses follow from the arguments: username "ann" gets the
// mail name "ann" and a profile path ending in "/ann".
void GitLabDialect::setUser(qint64 id, const QString& username, const QString& name)
{
    const std::lock_guard lock(m_mutex);
    m_user = {
        {QStringLiteral("id"), id},
        {QStringLiteral("username"), username},
        {QStringLiteral("name"), name},
        {QStringLiteral("state"), QStringLiteral("active")},
        {QStringLiteral("email"), QStringLiteral("%1@example.test").arg(username)},
        {QStringLiteral("avatar_url"), QStringLiteral("https://gitlab.example.test/uploads/%1.png").arg(id)},
        {QStringLiteral("web_url"), QStringLiteral("https://gitlab.example.test/%1").arg(username)}};
}

void GitLabDialect::addGroup(qint64 id, const QString& path, qint64 parentID)
{
    const std::lock_guard lock(m_mutex);
    QString fullPath = path;
    // The parent's full path already holds its own ancestors, so one lookup is enough at any
    // depth: "core" below "team" gives "team/core", and "ui" below that gives "team/core/ui". A
    // parent that is not added yet is not found, and the group then keeps its bare path while
    // "parent_id" still names the parent.
    for (const QJsonObject& group : std::as_const(m_groups))
        if (group.value(QStringLiteral("id")).toInteger() == parentID)
            fullPath = group.value(QStringLiteral("full_path")).toString() + QLatin1Char('/') + path;
    // A top-level group has a null "parent_id" rather than 0. The name is the path in upper case,
    // so that a reader mixing up the two fields gets a visibly different text.
    m_groups.append(
        {{QStringLiteral("id"), id},
         {QStringLiteral("name"), path.toUpper()},
         {QStringLiteral("path"), path},
         {QStringLiteral("full_path"), fullPath},
         {QStringLiteral("parent_id"), parentID ? QJsonValue(parentID) : QJsonValue()},
         {QStringLiteral("visibility"), QStringLiteral("private")},
         {QStringLiteral("web_url"), QStringLiteral("https://gitlab.example.test/groups/%1").arg(fullPath)}});
}

// Appends without looking for an equal ID or path; only a project created by a request is checked
// for a taken path.
void GitLabDialect::addProject(qint64 id, const QString& path, qint64 groupID)
{
    const std::lock_guard lock(m_mutex);
    m_projects.append(makeProject(id, path, groupID));
}

// Merge requests and notes are stored by project path, not inside the project, so they stay and
// can still be read by that path.
void GitLabDialect::removeProject(qint64 id)
{
    const std::lock_guard lock(m_mutex);
    m_projects.removeIf(
        [id](const QJsonObject& project) { return project.value(QStringLiteral("id")).toInteger() == id; });
}

// Builds the project around a namespace: the user's own by default, the group's when groupID names
// a known group. The full path, web URL and clone URLs all derive from that namespace, so they
// cannot disagree with each other.
QJsonObject GitLabDialect::makeProject(qint64 id, const QString& path, qint64 groupID) const
{
    QJsonObject space{{QStringLiteral("id"), m_user.value(QStringLiteral("id"))},
                      {QStringLiteral("path"), m_user.value(QStringLiteral("username"))},
                      {QStringLiteral("full_path"), m_user.value(QStringLiteral("username"))},
                      {QStringLiteral("kind"), QStringLiteral("user")}};
    // The group is copied into the project, so it has to exist by now. With an unknown ID the loop
    // changes nothing and the user's namespace stays.
    for (const QJsonObject& group : std::as_const(m_groups))
        if (groupID && group.value(QStringLiteral("id")).toInteger() == groupID)
            space = {{QStringLiteral("id"), groupID},
                     {QStringLiteral("name"), group.value(QStringLiteral("name"))},
                     {QStringLiteral("path"), group.value(QStringLiteral("path"))},
                     {QStringLiteral("full_path"), group.value(QStringLiteral("full_path"))},
                     {QStringLiteral("parent_id"), group.value(QStringLiteral("parent_id"))},
                     {QStringLiteral("kind"), QStringLiteral("group")}};
    // Project "app" in the group "team/core" becomes "team/core/app"; without a group it becomes
    // "ann/app" for the user "ann". Requests by path and the check for a taken path compare
    // against this text.
    const QString fullPath = space.value(QStringLiteral("full_path")).toString() + QLatin1Char('/') + path;
    QJsonObject project{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), path.toUpper()},
        {QStringLiteral("path"), path},
        {QStringLiteral("path_with_namespace"), fullPath},
        {QStringLiteral("description"), QStringLiteral("About %1").arg(path)},
        {QStringLiteral("visibility"), QStringLiteral("internal")},
        {QStringLiteral("web_url"), QStringLiteral("https://gitlab.example.test/%1").arg(fullPath)},
        {QStringLiteral("http_url_to_repo"),
         QStringLiteral("https://gitlab.example.test/%1.git").arg(fullPath)},
        {QStringLiteral("ssh_url_to_repo"), QStringLiteral("git@gitlab.example.test:%1.git").arg(fullPath)},
        {QStringLiteral("created_at"), QStringLiteral("2024-01-02T03:04:05.000Z")},
        {QStringLiteral("last_activity_at"), QStringLiteral("2024-03-04T05:06:07.000Z")},
        {QStringLiteral("forks_count"), 0},
        {QStringLiteral("star_count"), 3},
        {QStringLiteral("namespace"), space}};
    // Only a personal project names an owner; for a group's project the field is absent, not null.
    if (!groupID)
        project.insert(QStringLiteral("owner"), m_user);
    return project;
}

QJsonObject GitLabDialect::userJSON() const
{
    return m_user;
}

// Needs no lock because it is static and reads no state. The dates are fixed, so equal arguments
// give equal objects. The project IDs are 1 for every merge request; which project one belongs to
// is decided by the path given to addMergeRequest(). "id" is what replacing and removing go by,
// while "iid" is the number used in URLs.
QJsonObject GitLabDialect::mergeRequestJSON(qint64 id, qint64 iid, const QString& title,
                                            const QJsonObject& author, const QString& sourceBranch,
                                            const QString& targetBranch, const QString& sha,
                                            const QString& state)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("iid"), iid},
            {QStringLiteral("project_id"), 1},
            {QStringLiteral("title"), title},
            {QStringLiteral("description"), QStringLiteral("About %1").arg(title)},
            {QStringLiteral("state"), state},
            {QStringLiteral("draft"), false},
            {QStringLiteral("work_in_progress"), false},
            {QStringLiteral("created_at"), QStringLiteral("2024-05-06T07:08:09.000Z")},
            {QStringLiteral("updated_at"), QStringLiteral("2024-05-07T07:08:09.000Z")},
            {QStringLiteral("merged_at"), QJsonValue()},
            {QStringLiteral("closed_at"), QJsonValue()},
            {QStringLiteral("target_branch"), targetBranch},
            {QStringLiteral("source_branch"), sourceBranch},
            {QStringLiteral("user_notes_count"), 0},
            {QStringLiteral("author"), author},
            {QStringLiteral("assignee"), QJsonValue()},
            {QStringLiteral("assignees"), QJsonArray()},
            {QStringLiteral("source_project_id"), 1},
            {QStringLiteral("target_project_id"), 1},
            {QStringLiteral("sha"), sha},
            {QStringLiteral("merge_status"), QStringLiteral("can_be_merged")},
            {QStringLiteral("web_url"),
             QStringLiteral("https://gitlab.example.test/-/merge_requests/%1").arg(iid)}};
}

void GitLabDialect::addMergeRequest(const QString& projectPath, const QJsonObject& mergeRequest)
{
    const std::lock_guard lock(m_mutex);
    // Creates the project's entry on first use. Its mere presence is what makes route() treat the
    // path as known when it lists merge requests.
    QList<QJsonObject>& requests = m_mergeRequests[projectPath];
    for (QJsonObject& existing : requests)
        if (existing.value(QStringLiteral("id")) == mergeRequest.value(QStringLiteral("id"))) {
            // Overwriting in place keeps the position in the list, so the other entries stay on
            // their pages.
            existing = mergeRequest;
            return;
        }
    requests.append(mergeRequest);
}

// Static and with fixed dates like mergeRequestJSON(). The result is not stored anywhere until it
// is passed to setNotes().
QJsonObject GitLabDialect::noteJSON(qint64 id, const QString& body, const QJsonObject& author, bool system)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("type"), QJsonValue()},
            {QStringLiteral("body"), body},
            {QStringLiteral("author"), author},
            {QStringLiteral("created_at"), QStringLiteral("2024-05-06T08:00:00.000Z")},
            {QStringLiteral("updated_at"), QStringLiteral("2024-05-06T08:00:00.000Z")},
            {QStringLiteral("system"), system},
            {QStringLiteral("noteable_type"), QStringLiteral("MergeRequest")}};
}

void GitLabDialect::setNotes(const QString& projectPath, qint64 iid, const QList<QJsonObject>& notes)
{
    const std::lock_guard lock(m_mutex);
    // The key is built as route() builds it from a URL: project "team/app" and number 5 give
    // "team/app!5". The given list replaces the earlier notes as a whole.
    m_notes.insert(projectPath + QLatin1Char('!') + QString::number(iid), notes);
}

// Looks through all projects because the caller gives the ID alone. A list that becomes empty
// keeps its key, so the project then answers with an empty page and not with a 404.
void GitLabDialect::removeMergeRequest(qint64 id)
{
    const std::lock_guard lock(m_mutex);
    for (QList<QJsonObject>& requests : m_mergeRequests)
        requests.removeIf([id](const QJsonObject& request) {
            return request.value(QStringLiteral("id")).toInteger() == id;
        });
}

void GitLabDialect::setProjectDetails(qint64 id, const QString& visibility, const QString& description)
{
    const std::lock_guard lock(m_mutex);
    for (QJsonObject& project : m_projects)
        if (project.value(QStringLiteral("id")).toInteger() == id) {
            // Stored in the current API's form even for an old server; projectJSON() turns it into
            // "public" when it answers.
            project.insert(QStringLiteral("visibility"), visibility);
            project.insert(QStringLiteral("description"), description);
        }
}

// Goes by page number alone, so page 2 of every paged list fails once 2 is entered. page() does
// not use the entry up, and a repeated request fails again. A second call for the same page
// replaces the status and message.
void GitLabDialect::failPage(qint64 page, int status, const QString& message)
{
    const std::lock_guard lock(m_mutex);
    m_failedPages.insert(page, {status, message});
}

// The page loses its entries but its headers still count all items, so a client sees an empty page
// that claims successors. If the same page is also set to fail, the failure wins.
void GitLabDialect::answerPageEmpty(qint64 page)
{
    const std::lock_guard lock(m_mutex);
    m_emptyPages.append(page);
}

QJsonObject GitLabDialect::projectJSON(const QJsonObject& project, int version) const
{
    if (version >= 4)
        return project;
    QJsonObject old = project;
    // take() removes "visibility" from the copy and returns its value in one step. "public" gives
    // true; "internal" and "private" both give false.
    old.insert(QStringLiteral("public"),
               old.take(QStringLiteral("visibility")).toString() == QLatin1String("public"));
    return old;
}

// Cuts one page out of the complete list and describes it in headers. Reads the failed and empty
// pages without locking, so the caller must hold the lock. With 45 items and 20 per page, page 3
// holds items 40 to 44, the total is 3 pages and the next page is blank.
LoopbackHTTPServer::Reply GitLabDialect::page(const QList<QJsonObject>& items,
                                              const QHash<QString, QString>& query) const
{
    // A missing page means 1. Text that is no number reads as 0, and that or a negative number is
    // raised to 1, so the start index below never becomes negative.
    const qint64 page =
        qMax<qint64>(1, query.value(QStringLiteral("page"), QStringLiteral("1")).toLongLong());
    // 20 entries by default and 100 at most: a client asking for 500 gets 100 and has to follow
    // the pages. The lower bound of 1 also keeps the division below from dividing by zero.
    const qint64 perPage = qBound(
        qint64(1), query.value(QStringLiteral("per_page"), QStringLiteral("20")).toLongLong(), qint64(100));
    if (const auto failed = m_failedPages.constFind(page); failed != m_failedPages.constEnd())
        return failure(failed->first, failed->second);
    QJsonArray entries;
    // A page past the end starts beyond the upper bound, so the loop does not run and the answer
    // is an empty array with status 200.
    if (!m_emptyPages.contains(page))
        for (qint64 i = (page - 1) * perPage; i < qMin<qint64>(items.size(), page * perPage); ++i)
            entries.append(items.at(i));
    LoopbackHTTPServer::Reply reply = json(200, entries);
    // Rounds up: 40 items at 20 per page give 59 / 20 = 2 pages, 41 give 60 / 20 = 3. An empty
    // list still counts as one page.
    const qint64 totalPages = qMax<qint64>(1, (items.size() + perPage - 1) / perPage);
    reply.headers.append(std::pair<QByteArray, QByteArray>("X-Page", QByteArray::number(page)));
    reply.headers.append(std::pair<QByteArray, QByteArray>("X-Per-Page", QByteArray::number(perPage)));
    reply.headers.append(std::pair<QByteArray, QByteArray>("X-Total", QByteArray::number(items.size())));
    reply.headers.append(std::pair<QByteArray, QByteArray>("X-Total-Pages", QByteArray::number(totalPages)));
    // The header is present on the last page too, with an empty value, which is how a client
    // learns to stop.
    reply.headers.append(std::pair<QByteArray, QByteArray>(
        "X-Next-Page", page < totalPages ? QByteArray::number(page + 1) : QByteArray()));
    return reply;
}

void GitLabDialect::setHost(const QUrl& server)
{
    const std::lock_guard lock(m_mutex);
    m_server = server;
}

// The key text is stored as given, whereas a posted key is trimmed before it is compared, so
// surrounding white space here would keep the two from matching. IDs given to posted keys count up
// from 2000; use smaller ones here to keep them distinct.
void GitLabDialect::addPublicKey(qint64 id, const QString& title, const QString& key)
{
    const std::lock_guard lock(m_mutex);
    m_publicKeys.append({{QStringLiteral("id"), id},
                         {QStringLiteral("title"), title},
                         {QStringLiteral("key"), key},
                         {QStringLiteral("created_at"), QStringLiteral("2024-05-06T07:08:09.000Z")}});
}

QStringList GitLabDialect::projectPaths()
{
    const std::lock_guard lock(m_mutex);
    QStringList paths;
    for (const QJsonObject& project : std::as_const(m_projects))
        paths << project.value(QStringLiteral("path_with_namespace")).toString();
    return paths;
}

// Returns a copy made under the lock, so the caller can walk through it while requests go on
// changing the stored keys.
QList<QJsonObject> GitLabDialect::publicKeys()
{
    const std::lock_guard lock(m_mutex);
    return m_publicKeys;
}

LoopbackHTTPServer::Reply GitLabDialect::answer(const LoopbackHTTPServer::Request& request)
{
    // route() takes the same mutex and has released it when it returns. Locking before this call
    // would deadlock.
    LoopbackHTTPServer::Reply reply = route(request);
    const std::lock_guard lock(m_mutex);
    if (!m_server.isEmpty()) {
        // The order matters. The full address goes first, so web and clone URLs take on the
        // server's scheme and port; what then remains is the bare host in ssh addresses, which
        // must get the host only. Replacing the host first would leave nothing for the full
        // address to match. It works on the finished text because Qt writes slashes in JSON
        // unescaped.
        reply.body.replace("https://gitlab.example.test", m_server.toString().toUtf8());
        reply.body.replace("gitlab.example.test", m_server.host().toUtf8());
    }
    return reply;
}

// Checks the path's form, then the version, then the token, and only then looks at the resource.
// The lock is held throughout, so a request sees and changes one consistent state.
LoopbackHTTPServer::Reply GitLabDialect::route(const LoopbackHTTPServer::Request& request)
{
    const std::lock_guard lock(m_mutex);
    const QUrl target(QString::fromLatin1(request.target));
    // The path is split while still encoded, so a project path stays one segment:
    // "/api/v4/projects/team%2Fapp" ends in "projects" and "team%2Fapp". Decoding first would
    // split it into "team" and "app", and the size checks below would no longer fit.
    const QList<QByteArray> segments = target.path(QUrl::FullyEncoded).toLatin1().split('/');
    // "", "api", "v4", resource…
    if (segments.size() < 4 || segments[1] != "api" || !segments[2].startsWith('v'))
        return failure(404, QStringLiteral("404 Not Found"));
    // "v4" gives 4. Text that is no number gives 0, which is refused unless 0 is among the
    // versions.
    const int version = segments[2].mid(1).toInt();
    if (!m_apiVersions.contains(version))
        return failure(404, QStringLiteral("404 Not Found"));
    if (request.header("PRIVATE-TOKEN") != m_privateToken)
        return failure(401, QStringLiteral("401 Unauthorized"));
    QHash<QString, QString> query;
    // A name that occurs more than once keeps its last value.
    for (const auto& [name, value] : QUrlQuery(target).queryItems(QUrl::FullyDecoded))
        query.insert(name, value);
    const QList<QByteArray> resource = segments.mid(3);
    // Comes before the reads because the merge-request branches below do not look at the method
    // and would answer a write as if it were a read. An empty optional means the request is not
    // such a write and goes on to the other routes.
    if (auto written = answerMergeRequestWrite(request, resource))
        return *written;
    if (resource == QList<QByteArray>{"user"})
        return json(200, m_user);
    if (resource == QList<QByteArray>{"groups"})
        return page(m_groups, query);
    // Has to stand before the plain "user/keys" branch, which accepts any method and would answer
    // the POST with the list.
    if (resource == QList<QByteArray>{"user", "keys"} && request.method == "POST") {
        const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
        // Trimmed, so the same key with a line break at its end counts as taken.
        const QString key = sent.value(QStringLiteral("key")).toString().trimmed();
        const bool taken =
            std::any_of(m_publicKeys.cbegin(), m_publicKeys.cend(), [&](const QJsonObject& known) {
                return known.value(QStringLiteral("key")).toString() == key;
            });
        // Here "message" is an object that maps a field to its complaints, not a plain text as in
        // failure(). A taken key is reported under "fingerprint", an empty one under "key".
        if (key.isEmpty() || taken)
            return json(
                400, QJsonObject{{QStringLiteral("message"),
                                  QJsonObject{{taken ? QStringLiteral("fingerprint") : QStringLiteral("key"),
                                               QJsonArray{taken ? QStringLiteral("has already been taken")
                                                                : QStringLiteral("is invalid")}}}}});
        // The ID is drawn only after the checks, so a refused key uses none up.
        QJsonObject created{{QStringLiteral("id"), m_nextPublicKeyID++},
                            {QStringLiteral("title"), sent.value(QStringLiteral("title"))},
                            {QStringLiteral("key"), key},
                            {QStringLiteral("created_at"), QStringLiteral("2024-05-06T07:08:09.000Z")}};
        m_publicKeys.append(created);
        return json(201, created);
    }
    if (resource == QList<QByteArray>{"user", "keys"})
        return page(m_publicKeys, query);
    if (resource.size() == 3 && resource[0] == "user" && resource[1] == "keys" &&
        request.method == "DELETE") {
        const qint64 id = resource[2].toLongLong();
        for (qsizetype i = 0; i < m_publicKeys.size(); ++i)
            if (m_publicKeys.at(i).value(QStringLiteral("id")).toInteger() == id) {
                m_publicKeys.removeAt(i);
                LoopbackHTTPServer::Reply reply;
                // Built by hand because json() would write a body, and a 204 has none.
                reply.status = 204;
                return reply;
            }
        return failure(404, QStringLiteral("404 Key Not Found"));
    }
    if (resource == QList<QByteArray>{"projects"} && request.method == "POST") {
        // https://docs.gitlab.com/ee/api/projects.html#create-project: a path taken in the
        // namespace is a 400 naming the fields.
        const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
        const qint64 namespaceID = sent.value(QStringLiteral("namespace_id")).toInteger();
        const QString path = sent.value(QStringLiteral("path")).toString();
        // Built before the checks because the full path, which depends on the namespace, is what
        // must be unique. "app" may therefore exist both for the user and in a group. A request
        // without "namespace_id" reads as 0 and means the user's own namespace.
        QJsonObject project = makeProject(3000 + m_projects.size(), path, namespaceID);
        const QString fullPath = project.value(QStringLiteral("path_with_namespace")).toString();
        const bool taken = std::any_of(m_projects.cbegin(), m_projects.cend(), [&](const QJsonObject& known) {
            return known.value(QStringLiteral("path_with_namespace")).toString() == fullPath;
        });
        if (path.isEmpty() || taken)
            return json(400,
                        QJsonObject{{QStringLiteral("message"),
                                     QJsonObject{{QStringLiteral("path"),
                                                  QJsonArray{taken ? QStringLiteral("has already been taken")
                                                                   : QStringLiteral("can't be blank")}}}}});
        // These replace the values made up by makeProject(). A field that was not sent is
        // undefined, and inserting undefined removes the key.
        project.insert(QStringLiteral("name"), sent.value(QStringLiteral("name")));
        project.insert(QStringLiteral("description"), sent.value(QStringLiteral("description")));
        project.insert(QStringLiteral("visibility"), sent.value(QStringLiteral("visibility")));
        m_projects.append(project);
        return json(201, projectJSON(project, version));
    }
    if (resource == QList<QByteArray>{"projects"}) {
        QList<QJsonObject> projects;
        // Converted before paging, so each entry has the form of the version that was asked for.
        for (const QJsonObject& project : std::as_const(m_projects))
            projects.append(projectJSON(project, version));
        return page(projects, query);
    }
    // GET /projects/{ID, or URL-encoded path with namespace}
    if (resource.size() == 2 && resource[0] == "projects") {
        // The segment may be an ID or a path. The ID is compared as text with the raw segment, the
        // path after decoding, so "team%2Fapp" finds "team/app".
        const QString path = QUrl::fromPercentEncoding(resource[1]);
        for (const QJsonObject& project : std::as_const(m_projects))
            if (QByteArray::number(project.value(QStringLiteral("id")).toInteger()) == resource[1] ||
                project.value(QStringLiteral("path_with_namespace")).toString() == path)
                return json(200, projectJSON(project, version));
        return failure(404, QStringLiteral("404 Project Not Found"));
    }
    // GET /groups/{id}
    if (resource.size() == 2 && resource[0] == "groups") {
        // Groups are found by number only; an encoded path reads as 0 here.
        for (const QJsonObject& group : std::as_const(m_groups))
            if (group.value(QStringLiteral("id")).toInteger() == resource[1].toLongLong())
                return json(200, group);
        return failure(404, QStringLiteral("404 Group Not Found"));
    }
    if (resource.size() == 5 && resource[0] == "projects" && resource[2] == "merge_requests" &&
        resource[4] == "notes")
        return page(m_notes.value(QUrl::fromPercentEncoding(resource[1]) + QLatin1Char('!') +
                                  QString::fromLatin1(resource[3])),
                    query);
    if (resource.size() == 4 && resource[0] == "projects" && resource[2] == "merge_requests") {
        const QString projectPath = QUrl::fromPercentEncoding(resource[1]);
        // Goes by "iid", the number within the project, not by "id". The project has to be named
        // by its path, since that is the key of the stored lists.
        for (const QJsonObject& request : m_mergeRequests.value(projectPath))
            if (QByteArray::number(request.value(QStringLiteral("iid")).toInteger()) == resource[3])
                return json(200, request);
        return failure(404, QStringLiteral("404 Not found"));
    }
    // A project by its URL-encoded path.
    if (resource.size() == 3 && resource[0] == "projects" && resource[2] == "merge_requests") {
        const QString projectPath = QUrl::fromPercentEncoding(resource[1]);
        // value() returns an empty list for an unknown path as well; this check is what tells an
        // unknown path from a project whose merge requests are all gone.
        if (!m_mergeRequests.contains(projectPath))
            return failure(404, QStringLiteral("404 Project Not Found"));
        return page(m_mergeRequests.value(projectPath), query);
    }
    if (resource.size() == 3 && resource[0] == "groups" && resource[2] == "projects") {
        const qint64 groupID = resource[1].toLongLong();
        QList<QJsonObject> projects;
        // The kind has to be compared too, because user and group IDs are separate numbers: with
        // user 7 and group 7 the user's own projects would otherwise be listed as the group's.
        // Only projects directly in the group match, not those of its subgroups.
        for (const QJsonObject& project : std::as_const(m_projects))
            if (project.value(QStringLiteral("namespace"))
                        .toObject()
                        .value(QStringLiteral("kind"))
                        .toString() == QLatin1String("group") &&
                project.value(QStringLiteral("namespace"))
                        .toObject()
                        .value(QStringLiteral("id"))
                        .toInteger() == groupID)
                projects.append(projectJSON(project, version));
        return page(projects, query);
    }
    return failure(404, QStringLiteral("404 Not Found"));
}
