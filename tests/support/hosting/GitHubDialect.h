#pragma once

#include "LoopbackHTTPServer.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <mutex>
#include <optional>

// The loopback server speaking the service's REST API, version 3, as its documentation describes
// it (https://docs.github.com/en/rest: users, repositories, organisations, search; pages by the
// "Link" header; errors as {"message", "documentation_url", "errors"}). Answers only a request that
// carries the token; below "/api/v3" for an Enterprise server.
class GitHubDialect {
public:
    explicit GitHubDialect(QByteArray token, QByteArray pathPrefix = {});

    void setUser(qint64 id, const QString& login, const QString& name);
    void addUserRepository(qint64 id, const QString& ownerLogin, qint64 ownerID, const QString& name,
                           bool ownerIsOrganization = false);
    void addOrganization(qint64 id, const QString& login);
    void addOrganizationRepository(const QString& organization, qint64 id, const QString& name);
    // Lists answer this page with the given status and message instead.
    void failPage(qint64 page, int status, const QString& message);
    // Lists answer this page empty, with a "Link" to the next one all the same.
    void answerPageEmpty(qint64 page);
    void requireOneTimePassword(bool required);
    // The user's repository of this ID is a fork: lists say "fork", and only the repository's own
    // answer names its parent, as the repositories API does.
    void setRepositoryParent(qint64 id, const QJsonObject& parent);
    // A pull request of the repository as the pulls API describes it
    // (https://docs.github.com/en/rest/pulls/pulls); a list holds the open ones, without
    // statistics, which the pull request alone carries.
    static QJsonObject pullRequestJSON(qint64 id, qint64 number, const QString& title,
                                       const QJsonObject& user, const QString& head, const QString& sha,
                                       const QJsonObject& repository);
    // One of an ID served already is replaced, as the service changed it.
    void addPullRequest(const QString& fullName, const QJsonObject& pullRequest);
    // Addresses in answers lead to this server instead of "github.example.test": its web and clone URLs to
    // its scheme, host and port, its ssh addresses to its host.
    void setHost(const QUrl& server);
    // A key of the user ("/user/keys": listed by pages, added, deleted); a key text added twice is
    // refused as the service does.
    void addPublicKey(qint64 id, const QString& title, const QString& key);
    QList<QJsonObject> publicKeys();

    // The pull-request writes of https://docs.github.com/en/rest/pulls/pulls (create, update,
    // merge) and the issue comments of https://docs.github.com/en/rest/issues/comments (list,
    // create, update, delete) change what the dialect serves. A merged or closed pull request
    // leaves the list; a merge naming a "sha" other than the head's is refused with 409.
    QList<QJsonObject> pullRequests(const QString& fullName);
    QList<QJsonObject> comments(const QString& fullName, qint64 number);
    void setComments(const QString& fullName, qint64 number, const QList<QJsonObject>& comments);
    static QJsonObject commentJSON(qint64 id, const QString& body, const QJsonObject& user);
    // The next write is answered with this instead, and changes nothing.
    void refuseNextWrite(int status, const QJsonObject& body);
    // Writes change what the dialect serves but are never answered.
    void holdWrites(bool held);

    // The authorizations of an Enterprise server as
    // https://docs.github.com/en/enterprise-server@3.9/rest/oauth-authorizations/oauth-authorizations
    // describes them (list, create, delete), for the user signing in with this password (Basic);
    // with a code set, every request of theirs without "X-GitHub-OTP: <code>" is answered 401
    // "X-GitHub-OTP: required; app". A record shows its token only in the answer that created it,
    // else its SHA-256 ("hashed_token"); a second record of one fingerprint is refused with 422.
    // Every token issued serves the other calls as the dialect's own token does.
    void enableAuthorizations(const QString& login, const QString& password);
    void requireAuthorizationsOneTimePassword(const QString& code);
    // A record made earlier, as the list shows it; a fingerprint listed nowhere still meets 422.
    void addAuthorization(qint64 id, const QString& fingerprint, const QString& token);
    void refuseAuthorizationsOfFingerprint(const QString& fingerprint);
    QList<QJsonObject> authorizations();

    LoopbackHTTPServer::Reply answer(const LoopbackHTTPServer::Request& request);

    static QJsonObject repositoryJSON(qint64 id, const QString& ownerLogin, qint64 ownerID,
                                      const QString& name, bool ownerIsOrganization);

private:
    LoopbackHTTPServer::Reply route(const LoopbackHTTPServer::Request& request);
    std::optional<LoopbackHTTPServer::Reply>
    answerPullRequestWrite(const LoopbackHTTPServer::Request& request, const QList<QByteArray>& segments,
                           const QHash<QString, QString>& query);
    LoopbackHTTPServer::Reply page(const QList<QJsonObject>& items, const QByteArray& path,
                                   const QHash<QString, QString>& query);
    std::optional<LoopbackHTTPServer::Reply> answerAuthorizations(const LoopbackHTTPServer::Request& request,
                                                                  const QByteArray& path,
                                                                  const QHash<QString, QString>& query);

    QByteArray m_token;
    QByteArray m_pathPrefix;
    std::mutex m_mutex;
    QJsonObject m_user;
    QList<QJsonObject> m_userRepositories;
    QList<QJsonObject> m_organizations;
    QHash<QString, QList<QJsonObject>> m_pullRequests; // by "owner/name"
    QHash<QString, QList<QJsonObject>> m_organizationRepositories;
    QHash<qint64, QJsonObject> m_parents;
    QHash<qint64, std::pair<int, QString>> m_failedPages;
    QList<qint64> m_emptyPages;
    bool m_requiresOneTimePassword = false;
    QUrl m_server;
    QList<QJsonObject> m_publicKeys;
    qint64 m_nextPublicKeyID = 1000;
    QHash<QString, QList<QJsonObject>> m_comments; // by "owner/name#number"
    std::optional<std::pair<int, QJsonObject>> m_refusedWrite;
    bool m_holdsWrites = false;
    qint64 m_nextWriteID = 9000;
    QString m_authorizationsLogin;
    QString m_authorizationsPassword;
    QString m_authorizationsCode;
    QList<QJsonObject> m_authorizations; // with their tokens, which the list hides
    QList<QString> m_refusedFingerprints;
    QList<QByteArray> m_issuedTokens;
    qint64 m_nextAuthorizationID = 500;
};
