#pragma once

#include "LoopbackHTTPServer.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <mutex>
#include <optional>

// The loopback server speaking the service's REST API, version 2.0, as its documentation
// describes it (https://developer.atlassian.com/cloud/bitbucket/rest/: the user, repositories
// (listed and created), workspaces; pages of "values" with "pagelen", "page" and a whole "next" URL; errors
// as
// {"type": "error", "error": {"message", "detail"}}), below "/2.0". Answers only a request with
// the bearer token, or basic authentication of the user name and the token as app password.
class BitbucketDialect {
public:
    BitbucketDialect(QByteArray token, QString username);

    void setUser(const QString& uuid, const QString& displayName);
    void addRepository(const QString& uuid, const QString& slug, const QString& ownerUUID = {});
    // A workspace the user is a member of; its repositories are added with its UUID as owner.
    void addWorkspace(const QString& uuid, const QString& slug, const QString& name);
    // A pull request of a repository ("workspace/slug") as the pull-request API describes it
    // (https://developer.atlassian.com/cloud/bitbucket/rest/api-group-pullrequests/); the list
    // gives pages of at most 50.
    void addPullRequest(const QString& fullName, qint64 id, const QString& title, const QString& state,
                        const QString& sourceBranch, const QString& sourceFullName);
    void failPage(qint64 page, int status, const QString& message);
    void answerPageEmpty(qint64 page);

    // The pull-request writes of the pull-request API (create, update, merge, decline) and its
    // comment writes (create, reply by "parent", update, delete) change what the dialect serves; a
    // merged or declined pull request leaves the list.
    QList<QJsonObject> pullRequests(const QString& fullName);
    QList<QJsonObject> comments(const QString& fullName, qint64 id);
    // The conversation of a pull request (pull-request comments: "type" pullrequest_comment, a
    // reply's "parent"), served a page at a time like the other lists.
    void setComments(const QString& fullName, qint64 id, const QList<QJsonObject>& comments);
    QJsonObject commentJSON(qint64 id, const QString& text, qint64 parentID = 0) const;

    LoopbackHTTPServer::Reply answer(const LoopbackHTTPServer::Request& request);

private:
    QJsonObject ownerJSON(const QString& uuid) const;
    QJsonObject pullRequestJSON(const QString& fullName, qint64 id, const QString& title,
                                const QString& state, const QString& sourceBranch,
                                const QString& sourceFullName) const;
    std::optional<LoopbackHTTPServer::Reply>
    answerPullRequestWrite(const LoopbackHTTPServer::Request& request, const QStringList& resource,
                           const QString& fullName);
    LoopbackHTTPServer::Reply page(const QList<QJsonObject>& items,
                                   const LoopbackHTTPServer::Request& request, const QString& path,
                                   const QHash<QString, QString>& query) const;
    // The owner's UUID and the repository; called with the lock held.
    std::pair<QString, QJsonObject> makeRepository(const QString& uuid, const QString& slug,
                                                   const QString& ownerUUID) const;

    QByteArray m_token;
    QString m_username;
    std::mutex m_mutex;
    QJsonObject m_user;
    QList<std::pair<QString, QJsonObject>> m_repositories; // owner UUID, repository
    QList<QJsonObject> m_workspaces;
    QHash<QString, QList<QJsonObject>> m_pullRequests; // by "workspace/slug"
    QHash<qint64, std::pair<int, QString>> m_failedPages;
    QList<qint64> m_emptyPages;
    QHash<QString, QList<QJsonObject>> m_comments; // by "workspace/slug#id"
    qint64 m_nextWriteID = 9000;
};
