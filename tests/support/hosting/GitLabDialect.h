#pragma once

#include "LoopbackHTTPServer.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <mutex>
#include <optional>

// The loopback server speaking a GitLab server's REST API as its documentation describes it
// (https://docs.gitlab.com/ee/api/rest/: users, projects (listed and created), groups; pages by "X-Next-Page"
// and "X-Page"; merge requests of https://docs.gitlab.com/ee/api/merge_requests.html; errors as
// {"message"} or {"error", "error_description"}), below "/api/v4" and, for an
// old server, "/api/v3" (whose projects say "public" instead of "visibility"). Answers only a
// request that carries the private token.
class GitLabDialect {
public:
    GitLabDialect(QByteArray privateToken, QList<int> apiVersions = {4});

    // The token the server answers from now on, as one revoked or issued again on the server.
    void setPrivateToken(QByteArray privateToken);
    void setUser(qint64 id, const QString& username, const QString& name);
    // A personal project of the user, or (with a group) one of the group's.
    void addProject(qint64 id, const QString& path, qint64 groupID = 0);
    // The project leaves every list, as a deleted project does.
    void removeProject(qint64 id);
    void addGroup(qint64 id, const QString& path, qint64 parentID = 0);
    // A merge request of a project as the merge-request API describes it; the last added with an
    // ID replaces an earlier one.
    static QJsonObject mergeRequestJSON(qint64 id, qint64 iid, const QString& title,
                                        const QJsonObject& author, const QString& sourceBranch,
                                        const QString& targetBranch, const QString& sha,
                                        const QString& state = QStringLiteral("opened"));
    QJsonObject userJSON() const;
    void addMergeRequest(const QString& projectPath, const QJsonObject& mergeRequest);
    void removeMergeRequest(qint64 id);
    // A note of the merge request of that number, as the notes API describes it
    // (https://docs.gitlab.com/ee/api/notes.html); one of the server's own when it is a system note.
    static QJsonObject noteJSON(qint64 id, const QString& body, const QJsonObject& author,
                                bool system = false);
    void setNotes(const QString& projectPath, qint64 iid, const QList<QJsonObject>& notes);
    // A project's "visibility" ("private", "internal", "public") and description, as sent.
    void setProjectDetails(qint64 id, const QString& visibility, const QString& description);
    void failPage(qint64 page, int status, const QString& message);
    // A key of the user ("/user/keys": listed by pages, added, deleted); a key text added twice is
    // refused as the service does.
    void addPublicKey(qint64 id, const QString& title, const QString& key);
    QList<QJsonObject> publicKeys();
    // Every project's "path_with_namespace", in the order added or created.
    QStringList projectPaths();
    void answerPageEmpty(qint64 page);
    // Addresses in answers lead to this server instead of "gitlab.example.test": its web and clone URLs to
    // its scheme, host and port, its ssh addresses to its host.
    void setHost(const QUrl& server);

    // The merge-request writes of https://docs.gitlab.com/ee/api/merge_requests.html (create,
    // update, accept) and the note writes of https://docs.gitlab.com/ee/api/notes.html change what
    // the dialect serves; a merged or closed merge request leaves the list. An accept naming a "sha"
    // other than the merge request's is refused with 409, as the service refuses a moved head.
    QList<QJsonObject> mergeRequests(const QString& projectPath);
    QList<QJsonObject> notes(const QString& projectPath, qint64 iid);
    // The next write is answered with this instead, and changes nothing.
    void refuseNextWrite(int status, const QJsonObject& body);
    // The next write changes what the dialect serves, but is answered with this status and an
    // empty body, as through a gateway that lost the server's answer.
    void loseNextWriteAnswer(int status);
    // Writes change what the dialect serves but are never answered.
    void holdWrites(bool held);

    LoopbackHTTPServer::Reply answer(const LoopbackHTTPServer::Request& request);

private:
    LoopbackHTTPServer::Reply route(const LoopbackHTTPServer::Request& request);
    QJsonObject projectJSON(const QJsonObject& project, int version) const;
    std::optional<LoopbackHTTPServer::Reply>
    answerMergeRequestWrite(const LoopbackHTTPServer::Request& request, const QList<QByteArray>& resource);
    LoopbackHTTPServer::Reply page(const QList<QJsonObject>& items,
                                   const QHash<QString, QString>& query) const;
    // Called with the lock held.
    QJsonObject makeProject(qint64 id, const QString& path, qint64 groupID) const;

    QByteArray m_privateToken;
    QList<int> m_apiVersions;
    std::mutex m_mutex;
    QJsonObject m_user;
    QList<QJsonObject> m_projects;
    QList<QJsonObject> m_groups;
    QHash<QString, QList<QJsonObject>> m_mergeRequests; // by project path
    QHash<QString, QList<QJsonObject>> m_notes;         // by "project path!iid"
    QHash<qint64, std::pair<int, QString>> m_failedPages;
    QList<qint64> m_emptyPages;
    QUrl m_server;
    QList<QJsonObject> m_publicKeys;
    qint64 m_nextPublicKeyID = 2000;
    std::optional<std::pair<int, QJsonObject>> m_refusedWrite;
    bool m_holdsWrites = false;
    std::optional<int> m_lostAnswerStatus;
    qint64 m_nextWriteID = 9000;
};
