#pragma once

#include "LoopbackHTTPServer.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <mutex>
#include <optional>

// The loopback server speaking an organisation's (or a server collection's) REST API, version
// 7.1, as its documentation describes it (https://learn.microsoft.com/en-us/rest/api/azure/devops/:
// connection data, core projects, git repositories; lists as {"count", "value"}, further pages
// named by the "x-ms-continuationtoken" header and asked for with "continuationToken"; errors as
// {"$id", "message", "typeKey", "errorCode"}), below "/<organisation>". Answers only a request with
// basic authentication whose password is the personal access token, whatever the user name.
class AzureDevOpsDialect {
public:
    AzureDevOpsDialect(QByteArray token, QString organization);

    void setUser(const QString& id, const QString& account, const QString& displayName);
    void addProject(const QString& id, const QString& name);
    void addRepository(const QString& id, const QString& name, const QString& projectID);
    // Creation in a project (POST {project}/_apis/git/repositories) lists the new repository; a name
    // the project holds is refused with 409, an unknown project with 404.
    // One repository ({project}/_apis/git/repositories/{repository}) is asked for by the names (any
    // case) or IDs of both.
    // Projects come this many a page.
    void setPageSize(int size);
    // An empty page that still names a next one.
    void answerPageEmpty(int page);

    // Pull requests of a repository added before, by its name, as the pull-request API describes
    // them (https://learn.microsoft.com/en-us/rest/api/azure/devops/git/pull-requests: "status"
    // active, abandoned or completed; full ref names; "lastMergeSourceCommit"; "createdBy" an
    // identity). A list holds the active ones, this many a page.
    void addPullRequest(const QString& repositoryName, qint64 id, const QString& title, const QString& status,
                        const QString& sourceBranch, const QString& targetBranch,
                        const QJsonObject& createdBy);
    void setPullRequestPageSize(int size);
    // An identity as pull requests and comments name it.
    static QJsonObject identityJSON(const QString& id, const QString& uniqueName, const QString& displayName);
    // The comment threads of a pull request (pull-request threads: "comments" with "commentType"
    // text or system, "parentCommentId"), served in pages of this many threads.
    void setThreads(const QString& repositoryName, qint64 id, const QList<QJsonObject>& threads, int pageSize = 100);
    static QJsonObject threadJSON(qint64 id, const QList<QJsonObject>& comments);
    static QJsonObject commentJSON(qint64 id, qint64 parentCommentID, const QString& content,
                                   const QJsonObject& author, const QString& commentType = QStringLiteral("text"));

    // The writes (create; update, complete at the named head commit, abandon; a thread, a comment
    // of a thread, its update and deletion) change what the dialect serves. Completing at another
    // head than the pull request's is refused with 409 as the service does. A creation from a fork
    // names it by ID in "forkSource" and is answered with the whole fork there (400 for an unknown
    // one).
    QList<QJsonObject> pullRequests(const QString& repositoryName);
    QList<QJsonObject> threads(const QString& repositoryName, qint64 id);
    void refuseNextWrite(int status, const QString& message);
    // Writes change what the dialect serves but are never answered.
    void holdWrites(bool held);

    LoopbackHTTPServer::Reply answer(const LoopbackHTTPServer::Request& request);

private:
    QJsonObject repositoryJSON(const QString& id, const QString& name, const QString& projectID) const;
    std::optional<LoopbackHTTPServer::Reply> answerPullRequests(const LoopbackHTTPServer::Request& request,
                                                                const QStringList& resource, int page);
    QJsonObject storedRepositoryJSON(const QString& project, const QString& name) const;

    QByteArray m_token;
    QString m_organization;
    std::mutex m_mutex;
    QJsonObject m_user;
    QList<QJsonObject> m_projects;
    QList<QJsonObject> m_repositories;
    int m_pageSize = 100;
    QList<int> m_emptyPages;
    int m_nextRepositoryID = 1;
    QHash<QString, QList<QJsonObject>> m_pullRequests; // by repository name
    QHash<QString, QList<QJsonObject>> m_threads;      // by "name#id"
    QHash<QString, int> m_threadPageSizes;
    int m_pullRequestPageSize = 100;
    std::optional<std::pair<int, QString>> m_refusedWrite;
    bool m_holdsWrites = false;
    qint64 m_nextWriteID = 9000;
};
