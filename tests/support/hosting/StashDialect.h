#pragma once

#include "LoopbackHTTPServer.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <mutex>
#include <optional>

// The loopback server speaking a Bitbucket Server's REST API, version 1.0, as its documentation
// describes it (https://developer.atlassian.com/server/bitbucket/rest/: users, projects,
// repositories; pages of "values" from "start" with "limit", "isLastPage" and "nextPageStart";
// errors as {"errors": [{"message", "exceptionName"}]}), below "/rest/api/1.0". Answers only a
// request with the bearer token, or basic authentication of the user name and the token.
class StashDialect {
public:
    StashDialect(QByteArray token, QString username);

    void setUser(qint64 id, const QString& slug, const QString& displayName);
    void addProject(qint64 id, const QString& key, const QString& name);
    // In the project of that key, else in the user's personal project.
    void addRepository(qint64 id, const QString& slug, const QString& projectKey = {});
    // Creation (POST /projects/{key}/repos, "~<user slug>" the user's own) lists the new
    // repository; a name taken in the project is refused with 409, an unknown project with 404.
    // One repository is asked for by its project's key (any case) or its user's slug and its own slug.
    // List requests starting at this offset fail with the status and message.
    void failPageStart(qint64 start, int status, const QString& message);
    // A pull request of a repository added before, by its slug, as the pull-request API describes
    // it (https://developer.atlassian.com/server/bitbucket/rest/: pull-requests of a repository).
    // Its head is "topic-<id>" at a made-up commit unless a branch and its commit are given.
    void addPullRequest(const QString& repositorySlug, qint64 id, const QString& title, const QString& state,
                        const QString& fromBranch = {}, const QString& headCommit = {});

    // The pull-request writes (create, update, merge, decline) and comment writes (create, reply
    // by "parent", update, delete) change what the dialect serves; each change must name the
    // current version of the pull request or comment, else it is refused with 409 as the server
    // does. A merged or declined pull request leaves the list.
    QList<QJsonObject> pullRequests(const QString& repositorySlug);
    QList<QJsonObject> comments(const QString& repositorySlug, qint64 id);
    // Comments of the conversation as the server keeps them, flat with a reply's "parent"; and an
    // activity that is no comment, listed first.
    void setComments(const QString& repositorySlug, qint64 id, const QList<QJsonObject>& comments);
    QJsonObject commentJSON(qint64 id, const QString& text, qint64 parentID = 0) const;
    void addApproval(const QString& repositorySlug, qint64 id);

    LoopbackHTTPServer::Reply answer(const LoopbackHTTPServer::Request& request);

private:
    QJsonObject repositoryJSON(qint64 id, const QString& slug, const QString& projectKey) const;
    LoopbackHTTPServer::Reply page(const QList<QJsonObject>& items,
                                   const QHash<QString, QString>& query) const;
    QJsonObject pullRequestJSON(const QString& repositorySlug, qint64 id, const QString& title,
                                const QString& state, const QString& fromBranch, const QString& toBranch,
                                const QString& headCommit = {}) const;
    // One pull request, and its activities: a thread per comment without parent, its replies
    // nested beneath it ("comments"), among approvals added with addApproval.
    std::optional<LoopbackHTTPServer::Reply> answerPullRequestRead(const QStringList& resource,
                                                                   const QHash<QString, QString>& query);
    std::optional<LoopbackHTTPServer::Reply>
    answerPullRequestWrite(const LoopbackHTTPServer::Request& request, const QStringList& resource,
                           const QHash<QString, QString>& query);

    QByteArray m_token;
    QString m_username;
    std::mutex m_mutex;
    qint64 m_nextRepositoryID = 7000;
    QJsonObject m_user;
    QList<QJsonObject> m_projects;
    QList<QJsonObject> m_repositories;
    QHash<QString, QList<QJsonObject>> m_pullRequests; // by repository slug
    QHash<qint64, std::pair<int, QString>> m_failedStarts;
    QHash<QString, QList<QJsonObject>> m_comments; // by "slug#id"
    QHash<QString, int> m_approvals;                // by "slug#id"
    qint64 m_nextWriteID = 9000;
};
