#include "BeanstalkDialect.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {

LoopbackHTTPServer::Reply json(int status, const QJsonDocument& document)
{
    LoopbackHTTPServer::Reply reply;
    reply.status = status;
    reply.body = document.toJson(QJsonDocument::Compact);
    return reply;
}

LoopbackHTTPServer::Reply failure(int status, const QString& message)
{
    return json(status, QJsonDocument(QJsonObject{{QStringLiteral("errors"), QJsonArray{message}}}));
}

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

QJsonObject gitRepositoryJSON(qint64 id, const QString& name)
{
    QJsonObject repository = repositoryJSON(id, name, QStringLiteral("git"));
    repository.insert(QStringLiteral("repository_url"),
                      QStringLiteral("git@acme.beanstalk.example.test:/acme/%1.git").arg(name));
    repository.insert(QStringLiteral("repository_url_https"),
                      QStringLiteral("https://acme.git.beanstalk.example.test/%1.git").arg(name));
    return repository;
}

} // namespace

BeanstalkDialect::BeanstalkDialect(QString login, QByteArray token)
    : m_login(std::move(login))
    , m_token(std::move(token))
{
}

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

LoopbackHTTPServer::Reply BeanstalkDialect::answer(const LoopbackHTTPServer::Request& request)
{
    const std::lock_guard lock(m_mutex);
    if (request.header("Authorization") != "Basic " + (m_login.toUtf8() + ':' + m_token).toBase64())
        return failure(401, QStringLiteral("Access denied"));
    const QString path = QUrl(QString::fromLatin1(request.target)).path();
    if (path == QLatin1String("/api/users/current.json"))
        return json(200, QJsonDocument(QJsonObject{{QStringLiteral("user"), m_user}}));
    if (path == QLatin1String("/api/repositories.json") && request.method == "POST") {
        const QJsonObject sent =
            QJsonDocument::fromJson(request.body).object().value(QStringLiteral("repository")).toObject();
        const QString name = sent.value(QStringLiteral("name")).toString();
        for (const QJsonObject& repository : std::as_const(m_repositories))
            if (repository.value(QStringLiteral("name")).toString() == name)
                return failure(422, QStringLiteral("Name has already been taken"));
        QJsonObject created = gitRepositoryJSON(m_nextRepositoryID++, name);
        created.insert(QStringLiteral("title"), sent.value(QStringLiteral("title")));
        m_repositories.append(created);
        return json(201, QJsonDocument(QJsonObject{{QStringLiteral("repository"), created}}));
    }
    if (path == QLatin1String("/api/repositories.json")) {
        QJsonArray list;
        for (const QJsonObject& repository : std::as_const(m_repositories))
            list.append(QJsonObject{{QStringLiteral("repository"), repository}});
        return json(200, QJsonDocument(list));
    }
    return failure(404, QStringLiteral("Not found"));
}
