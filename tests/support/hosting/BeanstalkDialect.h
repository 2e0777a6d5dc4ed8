#pragma once

#include "LoopbackHTTPServer.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <mutex>

// The loopback server speaking an account's API as its documentation describes it
// (http://api.beanstalkapp.com/: users/current.json, repositories.json, public_keys.json, each
// object wrapped in its kind, {"user": {…}}; errors as {"errors": ["…"]}), below "/api". Answers
// only basic authentication of the login and the access token.
class BeanstalkDialect {
public:
    BeanstalkDialect(QString login, QByteArray token);

    void setUser(qint64 id, const QString& name);
    void addGitRepository(qint64 id, const QString& name);
    // Its one address, https or svn+ssh.
    void addSubversionRepository(qint64 id, const QString& name, const QString& address);
    // Creation (POST repositories.json) lists the new Git repository; a name taken is refused with
    // 422.

    // A key of the user set with setUser ("public_keys.json?user_id=": all in one answer, added,
    // deleted by "public_keys/<id>.json"); a key text that is no key, or one added twice, is
    // refused with 422 and the service's reasons.
    void addPublicKey(qint64 id, const QString& name, const QString& content);
    QList<QJsonObject> publicKeys();

    LoopbackHTTPServer::Reply answer(const LoopbackHTTPServer::Request& request);

private:
    QString m_login;
    QByteArray m_token;
    std::mutex m_mutex;
    QJsonObject m_user;
    QList<QJsonObject> m_repositories;
    qint64 m_nextRepositoryID = 300;
    QList<QJsonObject> m_publicKeys;
    qint64 m_nextPublicKeyID = 500;
};
