#pragma once

#include "LoopbackHTTPServer.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <mutex>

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
    // Projects come this many a page.
    void setPageSize(int size);
    // An empty page that still names a next one.
    void answerPageEmpty(int page);

    LoopbackHTTPServer::Reply answer(const LoopbackHTTPServer::Request& request);

private:
    QJsonObject repositoryJSON(const QString& id, const QString& name, const QString& projectID) const;

    QByteArray m_token;
    QString m_organization;
    std::mutex m_mutex;
    QJsonObject m_user;
    QList<QJsonObject> m_projects;
    QList<QJsonObject> m_repositories;
    int m_pageSize = 100;
    QList<int> m_emptyPages;
    int m_nextRepositoryID = 1;
};
