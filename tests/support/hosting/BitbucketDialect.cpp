/*
 * Answers requests to a repository-hosting API from users, workspaces, repositories and pull
 * requests held in memory. answer() checks the credentials, splits the path and picks a branch;
 * lists go through page(), which cuts them and names the next page. Set the user and the
 * workspaces before adding repositories and pull requests, because these copy the owner or author
 * when they are built. The setters and answer() lock m_mutex, while the const helpers they call
 * rely on the lock being held and must not take it.
 */
#include "BitbucketDialect.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace {

LoopbackHTTPServer::Reply json(int status, const QJsonObject& object)
{
    LoopbackHTTPServer::Reply reply;
    reply.status = status;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

// The message sits one level down, {"type": "error", "error": {"message": …}}, unlike a flat error
// string.
LoopbackHTTPServer::Reply failure(int status, const QString& message)
{
    return json(status, {{QStringLiteral("type"), QStringLiteral("error")},
                         {QStringLiteral("error"), QJsonObject{{QStringLiteral("message"), message}}}});
}

// Without an avatar the key is left out rather than served empty, as for workspaces and
// repositories.
QJsonObject links(const QString& html, const QString& avatar = {})
{
    QJsonObject links{{QStringLiteral("html"), QJsonObject{{QStringLiteral("href"), html}}}};
    if (!avatar.isEmpty())
        links.insert(QStringLiteral("avatar"), QJsonObject{{QStringLiteral("href"), avatar}});
    return links;
}

} // namespace

// The username serves twice: as the login for basic authentication and as the workspace part of
// the user's own repositories.
BitbucketDialect::BitbucketDialect(QByteArray token, QString username)
    : m_token(std::move(token))
    , m_username(std::move(username))
{
}

// Replaces the user only for what is built from now on; repositories and pull requests added
// before keep their copy of the old one.
void BitbucketDialect::setUser(const QString& uuid, const QString& displayName)
{
    const std::lock_guard lock(m_mutex);
    m_user = {
        {QStringLiteral("type"), QStringLiteral("user")},
        {QStringLiteral("uuid"), uuid},
        {QStringLiteral("username"), m_username},
        {QStringLiteral("nickname"), m_username},
        {QStringLiteral("display_name"), displayName},
        {QStringLiteral("account_id"), QStringLiteral("557058:") + m_username},
        {QStringLiteral("links"), links(QStringLiteral("https://bitbucket.example.test/%1/").arg(m_username),
                                        QStringLiteral("https://avatars.example.test/%1").arg(m_username))}};
}

void BitbucketDialect::addWorkspace(const QString& uuid, const QString& slug, const QString& name)
{
    const std::lock_guard lock(m_mutex);
    m_workspaces.append(
        {{QStringLiteral("type"), QStringLiteral("workspace")},
         {QStringLiteral("uuid"), uuid},
         {QStringLiteral("slug"), slug},
         {QStringLiteral("name"), name},
         {QStringLiteral("is_private"), true},
         {QStringLiteral("links"), links(QStringLiteral("https://bitbucket.example.test/%1/").arg(slug))}});
}

// Describes a workspace in the shape of an account, with its slug as "username". Callers can then
// read the first part of a full name from "username", whether a user or a workspace owns the
// repository.
QJsonObject BitbucketDialect::ownerJSON(const QString& uuid) const
{
    for (const QJsonObject& workspace : m_workspaces)
        if (workspace.value(QStringLiteral("uuid")).toString() == uuid)
            return {{QStringLiteral("type"), QStringLiteral("team")},
                    {QStringLiteral("uuid"), uuid},
                    {QStringLiteral("username"), workspace.value(QStringLiteral("slug"))},
                    {QStringLiteral("display_name"), workspace.value(QStringLiteral("name"))},
                    {QStringLiteral("links"), workspace.value(QStringLiteral("links"))}};
    // A UUID that no workspace has falls back to the user, so add the workspace before its
    // repositories.
    return m_user;
}

void BitbucketDialect::addRepository(const QString& uuid, const QString& slug, const QString& ownerUUID)
{
    const std::lock_guard lock(m_mutex);
    m_repositories.append(makeRepository(uuid, slug, ownerUUID));
}

// Builds the entry without storing it, so that creation can check it first. The pair holds the
// owner's UUID beside the JSON, which lets lists be filtered by UUID directly. An empty ownerUUID
// means the user: with username "ann" and slug "app" the full name is "ann/app", with a workspace
// of slug "team" it is "team/app".
std::pair<QString, QJsonObject> BitbucketDialect::makeRepository(const QString& uuid, const QString& slug,
                                                                 const QString& ownerUUID) const
{
    const QJsonObject owner = ownerUUID.isEmpty() ? m_user : ownerJSON(ownerUUID);
    const QString workspace = owner.value(QStringLiteral("username")).toString();
    const QString fullName = workspace + QLatin1Char('/') + slug;
    // The HTTPS address carries the username before the host, the SSH one doesn't; a client that
    // compares addresses has to allow for that.
    const QJsonArray clone{
        QJsonObject{{QStringLiteral("name"), QStringLiteral("https")},
                    {QStringLiteral("href"),
                     QStringLiteral("https://%1@bitbucket.example.test/%2.git").arg(m_username, fullName)}},
        QJsonObject{
            {QStringLiteral("name"), QStringLiteral("ssh")},
            {QStringLiteral("href"), QStringLiteral("git@bitbucket.example.test:%1.git").arg(fullName)}}};
    // "clone" is an array of named addresses, while the other links are single objects, so it is
    // added separately.
    QJsonObject repositoryLinks = links(QStringLiteral("https://bitbucket.example.test/%1").arg(fullName));
    repositoryLinks.insert(QStringLiteral("clone"), clone);
    return {ownerUUID.isEmpty() ? m_user.value(QStringLiteral("uuid")).toString() : ownerUUID,
            {{QStringLiteral("type"), QStringLiteral("repository")},
             {QStringLiteral("uuid"), uuid},
             {QStringLiteral("name"), slug},
             {QStringLiteral("slug"), slug},
             {QStringLiteral("full_name"), fullName},
             {QStringLiteral("description"), QStringLiteral("About %1").arg(slug)},
             {QStringLiteral("scm"), QStringLiteral("git")},
             {QStringLiteral("is_private"), true},
             {QStringLiteral("created_on"), QStringLiteral("2024-01-02T03:04:05.123456+00:00")},
             {QStringLiteral("updated_on"), QStringLiteral("2024-02-03T04:05:06.654321+00:00")},
             {QStringLiteral("owner"), owner},
             {QStringLiteral("links"), repositoryLinks}}};
}

// The source may lie in another repository than the destination, as for a fork; the destination is
// the branch "main" of fullName. The source hash is made from the ID padded to six digits, so ID 7
// gives "c0ffee000007" and different requests have different heads.
QJsonObject BitbucketDialect::pullRequestJSON(const QString& fullName, qint64 id, const QString& title,
                                              const QString& state, const QString& sourceBranch,
                                              const QString& sourceFullName) const
{
    // A side names its repository briefly, by the UUID of the one added when there is one.
    const auto side = [this](const QString& branch, const QString& repository, const QString& hash) {
        // The fallback for a repository that was never added is its name in braces, such as
        // "{team/app}", so the field is never missing.
        QString uuid = QStringLiteral("{%1}").arg(repository);
        for (const auto& added : std::as_const(m_repositories))
            if (added.second.value(QStringLiteral("full_name")).toString() == repository)
                uuid = added.second.value(QStringLiteral("uuid")).toString();
        // The name is what follows the first slash: "team/app" gives "app".
        return QJsonObject{{QStringLiteral("branch"), QJsonObject{{QStringLiteral("name"), branch}}},
                           {QStringLiteral("commit"), QJsonObject{{QStringLiteral("hash"), hash}}},
                           {QStringLiteral("repository"),
                            QJsonObject{{QStringLiteral("type"), QStringLiteral("repository")},
                                        {QStringLiteral("full_name"), repository},
                                        {QStringLiteral("name"), repository.section(QLatin1Char('/'), 1)},
                                        {QStringLiteral("uuid"), uuid}}}};
    };
    return {{QStringLiteral("type"), QStringLiteral("pullrequest")},
            {QStringLiteral("id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("description"), QStringLiteral("About %1").arg(title)},
            {QStringLiteral("state"), state},
            {QStringLiteral("draft"), false},
            {QStringLiteral("author"), m_user},
            {QStringLiteral("source"),
             side(sourceBranch, sourceFullName, QStringLiteral("c0ffee%1").arg(id, 6, 10, QLatin1Char('0')))},
            {QStringLiteral("destination"), side(QStringLiteral("main"), fullName, QStringLiteral("f00d"))},
            {QStringLiteral("comment_count"), 2},
            {QStringLiteral("created_on"), QStringLiteral("2024-05-06T07:08:09.123456+00:00")},
            {QStringLiteral("updated_on"), QStringLiteral("2024-05-07T07:08:09.123456+00:00")},
            {QStringLiteral("links"),
             QJsonObject{{QStringLiteral("html"),
                          QJsonObject{{QStringLiteral("href"),
                                       QStringLiteral("https://bitbucket.example.test/%1/pull-requests/%2\n")
                                           .arg(fullName)
                                           .arg(id)}}}}}};
}

// Adding a pull request is also what makes the repository known to the pull-request list. With
// addRepository alone, that list is answered with 404.
void BitbucketDialect::addPullRequest(const QString& fullName, qint64 id, const QString& title,
                                      const QString& state, const QString& sourceBranch,
                                      const QString& sourceFullName)
{
    const std::lock_guard lock(m_mutex);
    m_pullRequests[fullName].append(
        pullRequestJSON(fullName, id, title, state, sourceBranch, sourceFullName));
}

// Counts for each list served by page(), not for one resource, and stays in force for repeated
// requests.
void BitbucketDialect::failPage(qint64 page, int status, const QString& message)
{
    const std::lock_guard lock(m_mutex);
    m_failedPages.insert(page, {status, message});
}

// The page keeps its "size" and "next"; only its values are missing. Like a failing page, it
// applies to each list.
void BitbucketDialect::answerPageEmpty(qint64 page)
{
    const std::lock_guard lock(m_mutex);
    m_emptyPages.append(page);
}

// Cuts one page out of the full list. With 23 items and a length of 10, page 2 holds items 10 to
// 19 and names page 3; page 3 holds the last three and names none; page 5 is empty but still a
// 200.
LoopbackHTTPServer::Reply BitbucketDialect::page(const QList<QJsonObject>& items,
                                                 const LoopbackHTTPServer::Request& request,
                                                 const QString& path,
                                                 const QHash<QString, QString>& query) const
{
    // Pages count from 1. Text that is no number parses as 0 and is raised to 1, which also keeps
    // the start index below from going negative.
    const qint64 page =
        std::max<qint64>(1, query.value(QStringLiteral("page"), QStringLiteral("1")).toLongLong());
    // Looked up before anything is cut, so a failing page wins over one marked empty.
    if (m_failedPages.contains(page))
        return failure(m_failedPages.value(page).first, m_failedPages.value(page).second);
    // The documented default page length is 10, at most 100.
    const qint64 length =
        std::clamp<qint64>(query.value(QStringLiteral("pagelen"), QStringLiteral("10")).toLongLong(), 1, 100);
    QJsonArray values;
    // Skips only the values. A client that stops at the first empty page instead of at a missing
    // "next" loses the items behind it.
    if (!m_emptyPages.contains(page))
        for (qint64 i = (page - 1) * length; i < std::min<qint64>(items.size(), page * length); ++i)
            values.append(items.at(i));
    QJsonObject body{{QStringLiteral("pagelen"), length},
                     {QStringLiteral("page"), page},
                     {QStringLiteral("size"), items.size()},
                     {QStringLiteral("values"), values}};
    // "next" is present only when items remain, which is how a client learns where the list ends.
    // With 20 items and a length of 10, page 2 has none, since 20 is not below 20.
    if (page * length < items.size()) {
        QUrlQuery next;
        // The other parameters travel along, above all "pagelen": without it the next request
        // would fall back to 10 and items would be skipped or repeated. The old "page" is left out
        // so that it doesn't appear twice. The order of the parameters follows the hash and isn't
        // fixed.
        for (auto it = query.begin(); it != query.end(); ++it)
            if (it.key() != QLatin1String("page"))
                next.addQueryItem(it.key(), it.value());
        next.addQueryItem(QStringLiteral("page"), QString::number(page + 1));
        // Built from the Host header the client sent, so the link leads back to the same host and
        // port.
        QUrl url(QStringLiteral("http://") + QString::fromLatin1(request.header("Host")) + path);
        url.setQuery(next);
        body.insert(QStringLiteral("next"), url.toString());
    }
    return json(200, body);
}

LoopbackHTTPServer::Reply BitbucketDialect::answer(const LoopbackHTTPServer::Request& request)
{
    // Held until the reply is built, because the branches iterate over the lists and the write
    // handler changes them in place.
    const std::lock_guard lock(m_mutex);
    const QUrl target(QString::fromLatin1(request.target));
    // path() decodes percent escapes, so a UUID sent as "%7Babc%7D" compares equal to the stored
    // "{abc}".
    const QString path = target.path();
    const QByteArray authorization = request.header("Authorization");
    const QByteArray basic = "Basic " + (m_username.toUtf8() + ':' + m_token).toBase64();
    // The same token is accepted as a bearer token or as the password of the username; the check
    // comes before routing, so an unknown path also needs it.
    if (authorization != "Bearer " + m_token && authorization != basic)
        return failure(
            401,
            QStringLiteral("Access token expired. Use your refresh token to obtain a new access token."));
    // A parameter given twice keeps its last value, since inserting into the hash replaces the
    // earlier one.
    QHash<QString, QString> query;
    for (const auto& [name, value] : QUrlQuery(target).queryItems(QUrl::FullyDecoded))
        query.insert(name, value);
    const QStringList segments = path.split(QLatin1Char('/'));
    // "", "2.0", resource…
    if (segments.size() < 3 || segments[1] != QLatin1String("2.0"))
        return failure(404, QStringLiteral("Resource not found"));
    // For "/2.0/repositories/team/app" this leaves "repositories", "team", "app". The size check
    // above guarantees at least one entry, which first() below needs.
    const QStringList resource = segments.mid(2);
    // The whole list is compared, so a longer path such as "user/emails" doesn't match.
    if (resource == QStringList{QStringLiteral("user")})
        return json(200, m_user);
    if (resource == QStringList{QStringLiteral("workspaces")})
        return page(m_workspaces, request, path, query);
    if (resource.first() == QLatin1String("repositories") && resource.size() >= 4 &&
        resource[3] == QLatin1String("pullrequests")) {
        // Pull requests are kept by full name, but the path may name the workspace by UUID. The
        // owner of an added repository gives the translation: "{w1}" becomes "team", and the key
        // "team/app". A slug passes through unchanged.
        QString workspace = resource[1];
        for (const auto& [ownerUUID, repository] : std::as_const(m_repositories))
            if (ownerUUID == workspace)
                workspace = repository.value(QStringLiteral("owner"))
                                .toObject()
                                .value(QStringLiteral("username"))
                                .toString();
        const QString fullName = workspace + QLatin1Char('/') + resource[2];
        // Writes go first, because the reading branches below don't look at the method. A GET
        // returns empty from here and continues.
        if (auto written = answerPullRequestWrite(request, resource, fullName))
            return *written;
        if (resource.size() == 5 || (resource.size() == 6 && resource[5] == QLatin1String("comments"))) {
            // The comments are served only once the pull request is found: an unknown ID is a 404,
            // a known one without comments an empty page.
            for (const QJsonObject& pullRequest : m_pullRequests.value(fullName))
                if (QString::number(pullRequest.value(QStringLiteral("id")).toInteger()) == resource[4])
                    return resource.size() == 5
                               ? json(200, pullRequest)
                               : page(m_comments.value(fullName + QLatin1Char('#') + resource[4]), request, path,
                                      query);
            return failure(404, QStringLiteral("Pull request not found"));
        }
        if (resource.size() != 4)
            return failure(404, QStringLiteral("Resource not found"));
        // Tells an unknown repository from one whose list has become empty, for example after its
        // last request was merged; the latter gets an empty page.
        if (!m_pullRequests.contains(fullName))
            return failure(404, QStringLiteral("Repository not found"));
        return page(m_pullRequests.value(fullName), request, path, query);
    }
    if (resource.first() == QLatin1String("repositories") && resource.size() == 3 &&
        request.method == "POST") {
        // https://developer.atlassian.com/cloud/bitbucket/rest/api-group-repositories/#api-repositories-workspace-repo-slug-post:
        // the workspace by slug or UUID; a slug taken there is a 400.
        QString ownerUUID;
        // Stays empty when no workspace matches, which makeRepository takes to mean the user's
        // own. The check after the loop lets that through only if the path names the user by
        // username or UUID.
        for (const QJsonObject& workspace : std::as_const(m_workspaces))
            if (resource[1] == workspace.value(QStringLiteral("uuid")).toString() ||
                resource[1] == workspace.value(QStringLiteral("slug")).toString())
                ownerUUID = workspace.value(QStringLiteral("uuid")).toString();
        if (ownerUUID.isEmpty() && resource[1] != m_username &&
            resource[1] != m_user.value(QStringLiteral("uuid")).toString())
            return failure(404, QStringLiteral("No workspace with identifier '%1'.").arg(resource[1]));
        // Built before the duplicate check, because makeRepository is what derives the full name
        // to compare. The UUID takes the current count: with two repositories present it is
        // "{new-2}".
        auto created =
            makeRepository(QStringLiteral("{new-%1}").arg(m_repositories.size()), resource[2], ownerUUID);
        // Comparing full names rather than slugs allows the same slug in another workspace.
        for (const auto& known : std::as_const(m_repositories))
            if (known.second.value(QStringLiteral("full_name")) ==
                created.second.value(QStringLiteral("full_name")))
                return failure(400, QStringLiteral("Repository with this Slug and Owner already exists."));
        // Applied last, over the defaults. The slug, full name and links come from the path and
        // stay: posting the name "My App" to slug "app" changes only "name".
        const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
        for (const char* key : {"name", "description", "is_private", "scm"})
            if (sent.contains(QLatin1String(key)))
                created.second.insert(QLatin1String(key), sent.value(QLatin1String(key)));
        m_repositories.append(created);
        // A created repository is answered with 200, whereas a created pull request gets 201.
        return json(200, created.second);
    }
    if (resource.first() == QLatin1String("repositories") && resource.size() <= 2) {
        // value() gives an empty string when the path ends at "repositories", and an empty owner
        // lists them all. An owner that matches nothing gets an empty page, not a 404.
        const QString owner = resource.value(1);
        QList<QJsonObject> repositories;
        for (const auto& [ownerUUID, repository] : std::as_const(m_repositories)) {
            const QString workspace = repository.value(QStringLiteral("owner"))
                                          .toObject()
                                          .value(QStringLiteral("username"))
                                          .toString();
            if (owner.isEmpty() || owner == ownerUUID || owner == workspace)
                repositories.append(repository);
        }
        return page(repositories, request, path, query);
    }
    return failure(404, QStringLiteral("Resource not found"));
}
