/*
 * Answers HTTP requests in the manner of an Azure DevOps organisation, from projects and
 * repositories that a test registers beforehand. A request has to pass the credentials, the
 * api-version and the organisation, in this order, before the rest of its path is matched; pull
 * request paths go on to answerPullRequests. Projects must be added before their repositories,
 * because a repository keeps a copy of its project. The setters and answer lock the same mutex,
 * and repositoryJSON relies on its caller holding it.
 */
#include "AzureDevOpsDialect.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString Host = QStringLiteral("https://dev.example.test/");

LoopbackHTTPServer::Reply json(int status, const QJsonObject& object)
{
    LoopbackHTTPServer::Reply reply;
    reply.status = status;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

LoopbackHTTPServer::Reply failure(int status, const QString& message, const QString& typeKey)
{
    return json(status,
                {{QStringLiteral("$id"), QStringLiteral("1")},
                 {QStringLiteral("innerException"), QJsonValue()},
                 {QStringLiteral("message"), message},
                 {QStringLiteral("typeName"), QStringLiteral("Microsoft.TeamFoundation.%1").arg(typeKey)},
                 {QStringLiteral("typeKey"), typeKey},
                 {QStringLiteral("errorCode"), 0},
                 {QStringLiteral("eventId"), 3000}});
}

} // namespace

AzureDevOpsDialect::AzureDevOpsDialect(QByteArray token, QString organization)
    : m_token(std::move(token))
    , m_organization(std::move(organization))
{
}

// Replaces the whole user. The account appears in two places, behind the semicolon of the
// descriptor and as a property with a type and a value.
void AzureDevOpsDialect::setUser(const QString& id, const QString& account, const QString& displayName)
{
    const std::lock_guard lock(m_mutex);
    m_user = {{QStringLiteral("id"), id},
              {QStringLiteral("descriptor"),
               QStringLiteral("Microsoft.IdentityModel.Claims.ClaimsIdentity;") + account},
              {QStringLiteral("providerDisplayName"), displayName},
              {QStringLiteral("isActive"), true},
              {QStringLiteral("properties"),
               QJsonObject{{QStringLiteral("Account"),
                            QJsonObject{{QStringLiteral("$type"), QStringLiteral("System.String")},
                                        {QStringLiteral("$value"), account}}}}}};
}

// The API address is built from the ID and the web address from the name.
void AzureDevOpsDialect::addProject(const QString& id, const QString& name)
{
    const std::lock_guard lock(m_mutex);
    const QString web = Host + m_organization + QLatin1Char('/') + name;
    m_projects.append(
        {{QStringLiteral("id"), id},
         {QStringLiteral("name"), name},
         {QStringLiteral("url"), Host + m_organization + QStringLiteral("/_apis/projects/") + id},
         {QStringLiteral("state"), QStringLiteral("wellFormed")},
         {QStringLiteral("revision"), 11},
         {QStringLiteral("visibility"), QStringLiteral("private")},
         {QStringLiteral("lastUpdateTime"), QStringLiteral("2024-01-02T03:04:05.67Z")},
         {QStringLiteral("_links"),
          QJsonObject{{QStringLiteral("web"), QJsonObject{{QStringLiteral("href"), web}}}}}});
}

void AzureDevOpsDialect::addRepository(const QString& id, const QString& name, const QString& projectID)
{
    const std::lock_guard lock(m_mutex);
    m_repositories.append(repositoryJSON(id, name, projectID));
}

// Builds the object without storing it, which is left to the caller. For the organisation "acme",
// the project "Tools" and the name "app" the path is "acme/Tools/_git/app". With a project ID that
// was never added, the project stays empty and its name is missing from the path.
QJsonObject AzureDevOpsDialect::repositoryJSON(const QString& id, const QString& name,
                                               const QString& projectID) const
{
    QJsonObject project;
    for (const QJsonObject& candidate : std::as_const(m_projects))
        if (candidate.value(QStringLiteral("id")).toString() == projectID)
            project = candidate;
    // The project inside a repository goes without the links that the project list shows. This is
    // a copy, so the list's own entry keeps them.
    project.remove(QStringLiteral("_links"));
    const QString path = m_organization + QLatin1Char('/') +
                         project.value(QStringLiteral("name")).toString() + QStringLiteral("/_git/") + name;
    return QJsonObject(
        {{QStringLiteral("id"), id},
         {QStringLiteral("name"), name},
         {QStringLiteral("url"), Host + m_organization + QStringLiteral("/_apis/git/repositories/") + id},
         {QStringLiteral("project"), project},
         {QStringLiteral("defaultBranch"), QStringLiteral("refs/heads/main")},
         {QStringLiteral("size"), 1024},
         {QStringLiteral("remoteUrl"),
          QStringLiteral("https://%1@dev.example.test/%2").arg(m_organization, path)},
         {QStringLiteral("sshUrl"),
          QStringLiteral("git@ssh.dev.example.test:v3/%1/%2/%3")
              .arg(m_organization, project.value(QStringLiteral("name")).toString(), name)},
         {QStringLiteral("webUrl"), Host + path},
         {QStringLiteral("isDisabled"), false}});
}

// Applies to the project list only: repositories come in one page, and pull requests and threads
// have sizes of their own. The size must be above 0, since with 0 each page would be empty and
// still announce another.
void AzureDevOpsDialect::setPageSize(int size)
{
    const std::lock_guard lock(m_mutex);
    m_pageSize = size;
}

// Calls add up, so several pages can be emptied. This covers the project and repository lists, not
// those of pull requests and threads.
void AzureDevOpsDialect::answerPageEmpty(int page)
{
    const std::lock_guard lock(m_mutex);
    m_emptyPages.append(page);
}

LoopbackHTTPServer::Reply AzureDevOpsDialect::answer(const LoopbackHTTPServer::Request& request)
{
    const std::lock_guard lock(m_mutex);
    const QUrl target(QString::fromLatin1(request.target));
    const QUrlQuery query(target);
    // Basic authentication: any user name, the personal access token as the password.
    const QByteArray authorization = request.header("Authorization");
    // Skips the six characters of "Basic ". The text is split at its first colon, so "ada:x:y" has
    // the password "x:y". Without any colon the whole text would be compared as the password,
    // which is why the condition below also asks for a colon.
    const QByteArray credentials = QByteArray::fromBase64(authorization.mid(6));
    if (!authorization.startsWith("Basic ") || credentials.mid(credentials.indexOf(':') + 1) != m_token ||
        !credentials.contains(':'))
        return failure(401, QStringLiteral("TF400813: The user is not authorized to access this resource."),
                       QStringLiteral("UnauthorizedRequestException"));
    // The version only has to be present; its value is not looked at.
    if (query.queryItemValue(QStringLiteral("api-version")).isEmpty())
        return failure(400, QStringLiteral("No api-version was supplied for the request."),
                       QStringLiteral("VssVersionNotSpecifiedException"));
    // The leading slash makes the first segment empty: "/acme/_apis/projects" splits into "",
    // "acme", "_apis" and "projects", and the last two become the resource.
    QStringList segments = target.path(QUrl::FullyDecoded).split(QLatin1Char('/'));
    // "", organisation, resource…
    if (segments.size() < 3 || segments[1] != m_organization)
        return failure(404, QStringLiteral("The resource cannot be found."),
                       QStringLiteral("NotFoundException"));
    const QStringList resource = segments.mid(2);
    if (resource == QStringList{QStringLiteral("_apis"), QStringLiteral("connectionData")})
        return json(200,
                    {{QStringLiteral("authenticatedUser"), m_user},
                     {QStringLiteral("authorizedUser"), m_user},
                     {QStringLiteral("instanceId"), QStringLiteral("6a4b1b5e-0000-4000-8000-000000000001")}});
    if (request.method == "POST" && resource.size() == 4 &&
        resource.mid(1) ==
            QStringList{QStringLiteral("_apis"), QStringLiteral("git"), QStringLiteral("repositories")}) {
        // Creating a repository takes the project's ID in the path; a project name is not accepted
        // here.
        const bool known =
            std::any_of(m_projects.cbegin(), m_projects.cend(), [&](const QJsonObject& project) {
                return project.value(QStringLiteral("id")).toString() == resource[0];
            });
        if (!known)
            return failure(
                404, QStringLiteral("TF200016: The following project does not exist: %1.").arg(resource[0]),
                QStringLiteral("ProjectDoesNotExistException"));
        const QString name =
            QJsonDocument::fromJson(request.body).object().value(QStringLiteral("name")).toString();
        // A name is taken if the same project has it in any letter case: "App" clashes with "app".
        // Another project may use the same name.
        for (const QJsonObject& repository : std::as_const(m_repositories))
            if (repository.value(QStringLiteral("name")).toString().compare(name, Qt::CaseInsensitive) == 0 &&
                repository.value(QStringLiteral("project"))
                        .toObject()
                        .value(QStringLiteral("id"))
                        .toString() == resource[0])
                return failure(
                    409,
                    QStringLiteral("TF400948: A Git repository with the name %1 already exists.").arg(name),
                    QStringLiteral("GitRepositoryNameAlreadyExistsException"));
        // The counter is padded with zeros to twelve digits, so 7 gives an ID ending in
        // 000000000007.
        const QJsonObject created = repositoryJSON(
            QStringLiteral("6d2e0000-0000-4000-8000-%1").arg(m_nextRepositoryID++, 12, 10, QLatin1Char('0')),
            name, resource[0]);
        // Stored before it is answered, so that the next request already finds it.
        m_repositories.append(created);
        return json(201, created);
    }
    if (request.method == "GET" && resource.size() == 5 &&
        resource.mid(1, 3) ==
            QStringList{QStringLiteral("_apis"), QStringLiteral("git"), QStringLiteral("repositories")}) {
        // Repository and project may each be given by name, whatever the letter case, or by exact
        // ID. The first match in the order of adding is returned.
        for (const QJsonObject& repository : std::as_const(m_repositories)) {
            const QJsonObject project = repository.value(QStringLiteral("project")).toObject();
            if ((repository.value(QStringLiteral("name")).toString().compare(resource[4], Qt::CaseInsensitive) == 0 ||
                 repository.value(QStringLiteral("id")).toString() == resource[4]) &&
                (project.value(QStringLiteral("name")).toString().compare(resource[0], Qt::CaseInsensitive) == 0 ||
                 project.value(QStringLiteral("id")).toString() == resource[0]))
                return json(200, repository);
        }
        return failure(404,
                       QStringLiteral("TF401019: The Git repository with name or identifier %1 does not exist or "
                                      "you do not have permissions for the operation you are attempting.")
                           .arg(resource[4]),
                       QStringLiteral("GitRepositoryNotFoundException"));
    }
    // The branches below either fill these two for the paging at the end or return an answer of
    // their own.
    QList<QJsonObject> items;
    int pageSize = 0;
    if (resource == QStringList{QStringLiteral("_apis"), QStringLiteral("projects")}) {
        items = m_projects;
        pageSize = m_pageSize;
    } else if (resource.size() == 4 &&
               resource.mid(1) == QStringList{QStringLiteral("_apis"), QStringLiteral("git"),
                                              QStringLiteral("repositories")}) {
        // The project has to be given by ID. An unknown one leads to an empty list, not to a 404.
        for (const QJsonObject& repository : std::as_const(m_repositories))
            if (repository.value(QStringLiteral("project"))
                    .toObject()
                    .value(QStringLiteral("id"))
                    .toString() == resource[0])
                items.append(repository);
        // As large as the list, so everything fits on page 1 and no token follows. The minimum of
        // 1 keeps the size positive for an empty list.
        pageSize = int(std::max<qsizetype>(1, items.size()));
    } else if (auto pullRequests = answerPullRequests(
                   request, resource, std::max(1, query.queryItemValue(QStringLiteral("continuationToken")).toInt()))) {
        // Returned as it is, because pull request and thread lists have been paged already.
        return *pullRequests;
    } else {
        return failure(404, QStringLiteral("The resource cannot be found."),
                       QStringLiteral("NotFoundException"));
    }
    // The continuation token is the page's number, opaque to the client.
    const int page = std::max(1, query.queryItemValue(QStringLiteral("continuationToken")).toInt());
    QJsonArray values;
    // An emptied page still announces its successor, because the token below depends on the stored
    // items and not on the values sent. With 4 projects in pages of 2 and page 1 emptied, the
    // answer has count 0 and the token 2, so a client must follow the token and not stop at an
    // empty page.
    if (!m_emptyPages.contains(page))
        for (qsizetype i = qsizetype(page - 1) * pageSize;
             i < std::min<qsizetype>(items.size(), qsizetype(page) * pageSize); ++i)
            values.append(items.at(i));
    LoopbackHTTPServer::Reply reply =
        json(200, {{QStringLiteral("count"), values.size()}, {QStringLiteral("value"), values}});
    if (qsizetype(page) * pageSize < items.size())
        reply.headers.append(
            std::pair<QByteArray, QByteArray>("x-ms-continuationtoken", QByteArray::number(page + 1)));
    return reply;
}
