/*
 * Answers HTTP requests to a small hosting API from a user, repositories and public keys held in
 * memory. The setters fill these lists, answer() reads and changes them, and publicKeys() hands
 * the keys back to a test. All of these hold m_mutex for their whole body, so a test may call them
 * while requests are being served. Call setUser before adding keys, because a key copies the
 * user's ID at that moment. Dates are constants, so equal requests on equal state get equal
 * replies.
 */
#include "BeanstalkDialect.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Takes a document rather than an object because the list answers have a bare array at the top
// level.
LoopbackHTTPServer::Reply json(int status, const QJsonDocument& document)
{
    LoopbackHTTPServer::Reply reply;
    reply.status = status;
    reply.body = document.toJson(QJsonDocument::Compact);
    return reply;
}

// One message still goes out as an array, {"errors": ["Not found"]}, the same shape as the key
// refusals that can hold several messages.
LoopbackHTTPServer::Reply failure(int status, const QString& message)
{
    return json(status, QJsonDocument(QJsonObject{{QStringLiteral("errors"), QJsonArray{message}}}));
}

// The fields both kinds of repository share; callers add the addresses. The title is the name in
// upper case ("site" gives "SITE"), so a client that mixes up the two fields can be noticed.
QJsonObject repositoryJSON(qint64 id, const QString& name, const QString& vcs)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("account_id"), 1},
            {QStringLiteral("name"), name},
            {QStringLiteral("title"), name.toUpper()},
            {QStringLiteral("color_label"), QStringLiteral("label-blue")},
            {QStringLiteral("vcs"), vcs},
            {QStringLiteral("created_at"), QStringLiteral("2024/01/02 03:04:05 +0000")},
            {QStringLiteral("updated_at"), QStringLiteral("2024/02/03 04:05:06 +0000")},
            {QStringLiteral("last_commit_at"), QStringLiteral("2024/03/04 05:06:07 +0000")}};
}

// A Git repository has two addresses, SSH and HTTPS, both derived from the name; a Subversion one
// gets only "repository_url".
QJsonObject gitRepositoryJSON(qint64 id, const QString& name)
{
    QJsonObject repository = repositoryJSON(id, name, QStringLiteral("git"));
    repository.insert(QStringLiteral("repository_url"),
                      QStringLiteral("git@acme.beanstalk.example.test:/acme/%1.git").arg(name));
    repository.insert(QStringLiteral("repository_url_https"),
                      QStringLiteral("https://acme.git.beanstalk.example.test/%1.git").arg(name));
    return repository;
}

// Stores the content as given. The duplicate check in answer() compares against trimmed text, so
// pass a key without white space around it.
QJsonObject publicKeyJSON(qint64 id, qint64 userID, const QString& name, const QString& content)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("account_id"), 1},
            {QStringLiteral("user_id"), userID},
            {QStringLiteral("name"), name},
            {QStringLiteral("content"), content},
            {QStringLiteral("created_at"), QStringLiteral("2024/05/06 07:08:09 +0000")},
            {QStringLiteral("updated_at"), QStringLiteral("2024/05/06 07:08:09 +0000")}};
}

} // namespace

BeanstalkDialect::BeanstalkDialect(QString login, QByteArray token)
    : m_login(std::move(login))
    , m_token(std::move(token))
{
}

// Replaces the whole user. Keys added earlier keep the ID of the user before and drop out of the
// default key list when the ID changes.
void BeanstalkDialect::setUser(qint64 id, const QString& name)
{
    const std::lock_guard lock(m_mutex);
    m_user = {{QStringLiteral("id"), id},
              {QStringLiteral("account_id"), 1},
              {QStringLiteral("login"), m_login},
              {QStringLiteral("email"), m_login + QStringLiteral("@example.test")},
              {QStringLiteral("name"), name},
              {QStringLiteral("admin"), true},
              {QStringLiteral("owner"), true},
              {QStringLiteral("created_at"), QStringLiteral("2024/01/02 03:04:05 +0000")}};
}

void BeanstalkDialect::addGitRepository(qint64 id, const QString& name)
{
    const std::lock_guard lock(m_mutex);
    m_repositories.append(gitRepositoryJSON(id, name));
}

void BeanstalkDialect::addSubversionRepository(qint64 id, const QString& name, const QString& address)
{
    const std::lock_guard lock(m_mutex);
    QJsonObject repository = repositoryJSON(id, name, QStringLiteral("subversion"));
    repository.insert(QStringLiteral("repository_url"), address);
    m_repositories.append(repository);
}

// Without a user set, the missing "id" reads as 0 and the key belongs to user 0.
void BeanstalkDialect::addPublicKey(qint64 id, const QString& name, const QString& content)
{
    const std::lock_guard lock(m_mutex);
    m_publicKeys.append(publicKeyJSON(id, m_user.value(QStringLiteral("id")).toInteger(), name, content));
}

// Returns a copy taken under the lock, so later requests don't change what the test holds.
QList<QJsonObject> BeanstalkDialect::publicKeys()
{
    const std::lock_guard lock(m_mutex);
    return m_publicKeys;
}

LoopbackHTTPServer::Reply BeanstalkDialect::answer(const LoopbackHTTPServer::Request& request)
{
    const std::lock_guard lock(m_mutex);
    // The whole header is compared: login "ann" with token "t1" must arrive as "Basic YW5uOnQx".
    // This comes before any routing, so an unknown path with wrong credentials is a 401, not a
    // 404.
    if (request.header("Authorization") != "Basic " + (m_login.toUtf8() + ':' + m_token).toBase64())
        return failure(401, QStringLiteral("Access denied"));
    // Only the path is matched, so "public_keys.json?user_id=7" still reaches its branch.
    const QString path = QUrl(QString::fromLatin1(request.target)).path();
    if (path == QLatin1String("/api/users/current.json"))
        return json(200, QJsonDocument(QJsonObject{{QStringLiteral("user"), m_user}}));
    // Has to stand before the list branch for the same path further down, which doesn't look at
    // the method and would answer a creation with the list.
    if (path == QLatin1String("/api/repositories.json") && request.method == "POST") {
        // A body that isn't JSON, or lacks the "repository" wrapper, becomes an empty object, and
        // its fields read as empty.
        const QJsonObject sent =
            QJsonDocument::fromJson(request.body).object().value(QStringLiteral("repository")).toObject();
        const QString name = sent.value(QStringLiteral("name")).toString();
        // Names are compared with case, and across Git and Subversion repositories alike.
        for (const QJsonObject& repository : std::as_const(m_repositories))
            if (repository.value(QStringLiteral("name")).toString() == name)
                return failure(422, QStringLiteral("Name has already been taken"));
        // The counter moves only after the name check, so a refused creation uses up no ID: the
        // first success gets 300, the next 301.
        QJsonObject created = gitRepositoryJSON(m_nextRepositoryID++, name);
        // Overrides the upper-case title. Inserting an undefined value removes the key, so a
        // request without a title yields a repository without one.
        created.insert(QStringLiteral("title"), sent.value(QStringLiteral("title")));
        m_repositories.append(created);
        return json(201, QJsonDocument(QJsonObject{{QStringLiteral("repository"), created}}));
    }
    if (path == QLatin1String("/api/public_keys.json") && request.method == "POST") {
        const QJsonObject sent =
            QJsonDocument::fromJson(request.body).object().value(QStringLiteral("public_key")).toObject();
        // A key read from a file often ends in a newline; trimming lets it match the same key
        // stored without one.
        const QString content = sent.value(QStringLiteral("content")).toString().trimmed();
        // Reasons are collected instead of returning at the first: an empty name with the content
        // "abc" is answered with two messages.
        QStringList errors;
        if (sent.value(QStringLiteral("name")).toString().isEmpty())
            errors.append(QStringLiteral("Name can't be blank"));
        // Only the prefix decides, as in "ssh-ed25519 …" or "ecdsa-sha2-nistp256 …"; the key data
        // itself isn't parsed.
        if (!content.startsWith(QLatin1String("ssh-")) && !content.startsWith(QLatin1String("ecdsa-")))
            errors.append(QStringLiteral("Content is not a valid public key"));
        for (const QJsonObject& key : std::as_const(m_publicKeys))
            if (key.value(QStringLiteral("content")).toString() == content)
                errors.append(QStringLiteral("Content has already been taken"));
        if (!errors.isEmpty())
            return json(422, QJsonDocument(QJsonObject{
                                 {QStringLiteral("errors"), QJsonArray::fromStringList(errors)}}));
        const QJsonObject created =
            publicKeyJSON(m_nextPublicKeyID++, m_user.value(QStringLiteral("id")).toInteger(),
                          sent.value(QStringLiteral("name")).toString(), content);
        m_publicKeys.append(created);
        return json(201, QJsonDocument(QJsonObject{{QStringLiteral("public_key"), created}}));
    }
    if (path == QLatin1String("/api/public_keys.json")) {
        // Without user_id, the keys of the user who asks.
        const QString userID =
            QUrlQuery(QUrl(QString::fromLatin1(request.target))).queryItemValue(QStringLiteral("user_id"));
        // For user 7, no parameter lists the keys of 7 and "user_id=9" those of 9. An unknown ID
        // gives an empty list, not an error.
        const qint64 owner =
            userID.isEmpty() ? m_user.value(QStringLiteral("id")).toInteger() : userID.toLongLong();
        QJsonArray list;
        for (const QJsonObject& key : std::as_const(m_publicKeys))
            if (key.value(QStringLiteral("user_id")).toInteger() == owner)
                list.append(QJsonObject{{QStringLiteral("public_key"), key}});
        return json(200, QJsonDocument(list));
    }
    // The leading slash yields an empty first segment: "/api/public_keys/500.json" splits into "",
    // "api", "public_keys" and "500.json", hence the size of 4.
    const QStringList segments = path.split(QLatin1Char('/'));
    if (request.method == "DELETE" && segments.size() == 4 && segments[2] == QLatin1String("public_keys") &&
        segments[3].endsWith(QLatin1String(".json"))) {
        // Drops the five characters of ".json", so "500.json" gives 500. Text that is no number
        // gives 0 and normally ends in the 404 below.
        const qint64 id = segments[3].chopped(5).toLongLong();
        for (qsizetype i = 0; i < m_publicKeys.size(); ++i)
            if (m_publicKeys.at(i).value(QStringLiteral("id")).toInteger() == id) {
                // Returning right after the removal matters, since the later indexes have shifted
                // by one.
                m_publicKeys.removeAt(i);
                LoopbackHTTPServer::Reply reply;
                reply.status = 200;
                return reply;
            }
        return failure(404, QStringLiteral("Public key not found"));
    }
    if (path == QLatin1String("/api/repositories.json")) {
        QJsonArray list;
        for (const QJsonObject& repository : std::as_const(m_repositories))
            list.append(QJsonObject{{QStringLiteral("repository"), repository}});
        return json(200, QJsonDocument(list));
    }
    return failure(404, QStringLiteral("Not found"));
}
