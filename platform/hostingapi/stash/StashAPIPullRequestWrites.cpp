/*
 * Sends the changes to pull requests and their comments through a StashAPIClient, which adds the
 * authentication and reads errors. Each method builds a path from pullRequestsPath, adds a JSON
 * body or a version query, and picks a decoder for the answer. Changes to something that exists
 * carry the version the caller last saw: merge, decline and delete in the query, updates in the
 * body. Methods that return a pull request or comment also hand back its new state, while the
 * others only report that they are done.
 */
#include "StashAPIPullRequestWrites.h"

#include <QJsonObject>

namespace {

// Returned by value, so callers append to a list of their own with <<. Project TOOLS and
// repository app give projects/TOOLS/repos/app/pull-requests, to which a merge adds the ID and
// "merge".
QStringList pullRequestsPath(const QString& projectKey, const QString& repositoryName)
{
    return {QStringLiteral("projects"), projectKey, QStringLiteral("repos"), repositoryName,
            QStringLiteral("pull-requests")};
}

// Takes the branch's short name: "main" becomes "refs/heads/main", so a name that already has the
// prefix would get it twice. Each side names its own repository and project, which lets the source
// branch lie in a fork.
QJsonObject refJSON(const StashAPIPullRequestWrites::Ref& ref)
{
    return {{QStringLiteral("id"), QStringLiteral("refs/heads/") + ref.branch},
            {QStringLiteral("repository"),
             QJsonObject{{QStringLiteral("slug"), ref.repositoryName},
                         {QStringLiteral("project"), QJsonObject{{QStringLiteral("key"), ref.projectKey}}}}}};
}

// Fields that are not set are left out of the object altogether, not sent as null. A description
// set to an empty string is still sent, so "clear it" and "leave it alone" remain different
// requests. Creating and updating share this body.
QJsonDocument bodyOfFields(const StashAPIPullRequestWrites::PullRequestFields& fields)
{
    QJsonObject object;
    if (fields.version)
        object.insert(QStringLiteral("version"), *fields.version);
    if (fields.title)
        object.insert(QStringLiteral("title"), *fields.title);
    if (fields.description)
        object.insert(QStringLiteral("description"), *fields.description);
    if (fields.fromRef)
        object.insert(QStringLiteral("fromRef"), refJSON(*fields.fromRef));
    if (fields.toRef)
        object.insert(QStringLiteral("toRef"), refJSON(*fields.toRef));
    return QJsonDocument(object);
}

// For the calls that send no JSON body, where the version has to travel in the address: version 3
// becomes version=3.
KDRESTAPICall::Items versionQuery(qint64 version)
{
    return {{QStringLiteral("version"), QString::number(version)}};
}

// The decoder for merge, decline and delete. It ignores the answer's content and gives a value in
// every case, because an empty optional would mean an answer that could not be read.
std::optional<bool> accepted(const QJsonDocument&)
{
    return true;
}

// Gives none if the answer holds no pull request with a positive ID.
std::optional<StashAPIPullRequest> pullRequestOf(const QJsonDocument& answer)
{
    return StashAPIPullRequest::fromJSON(answer.object());
}

// Gives none if the answer holds no comment with a numeric ID.
std::optional<StashAPIComment> commentOf(const QJsonDocument& answer)
{
    return StashAPIComment::fromJSON(answer.object());
}

} // namespace

StashAPIPullRequestWrites::StashAPIPullRequestWrites(const StashAPIClient& client)
    : m_client(client)
{
}

// Posts to the list of pull requests itself, as there is no ID yet; the ID and first version come
// back in the decoded answer.
std::shared_ptr<HostingAPIRequest>
StashAPIPullRequestWrites::createPullRequest(const QString& projectKey, const QString& repositoryName,
                                             const PullRequestFields& fields,
                                             PullRequestCompletion completion) const
{
    KDRESTAPICall call =
        StashAPIClient::call(KDRESTAPIMethod::Post, pullRequestsPath(projectKey, repositoryName));
    call.JSON = bodyOfFields(fields);
    return m_client.start<StashAPIPullRequest>(std::move(call), pullRequestOf, std::move(completion));
}

// Puts to the pull request's own path, with the version taken from the fields and sent in the
// body. Keep the version from the answer for the next change.
std::shared_ptr<HostingAPIRequest>
StashAPIPullRequestWrites::updatePullRequest(const QString& projectKey, const QString& repositoryName,
                                             qint64 pullRequestID, const PullRequestFields& fields,
                                             PullRequestCompletion completion) const
{
    KDRESTAPICall call = StashAPIClient::call(
        KDRESTAPIMethod::Put, pullRequestsPath(projectKey, repositoryName) << QString::number(pullRequestID));
    call.JSON = bodyOfFields(fields);
    return m_client.start<StashAPIPullRequest>(std::move(call), pullRequestOf, std::move(completion));
}

// The version is the pull request's as last read. The completion gets only true, not the merged
// pull request, so a caller that needs its new state has to fetch it. If the server answers with
// vetoes, messageOfErrorBody puts their reasons into the error text.
std::shared_ptr<HostingAPIRequest>
StashAPIPullRequestWrites::mergePullRequest(const QString& projectKey, const QString& repositoryName,
                                            qint64 pullRequestID, qint64 version,
                                            DoneCompletion completion) const
{
    KDRESTAPICall call =
        StashAPIClient::call(KDRESTAPIMethod::Post,
                             pullRequestsPath(projectKey, repositoryName)
                                 << QString::number(pullRequestID) << QStringLiteral("merge"),
                             versionQuery(version));
    return m_client.start<bool>(std::move(call), accepted, std::move(completion));
}

// Built like a merge, with "decline" as the last part of the path; here too the new state is not
// handed back.
std::shared_ptr<HostingAPIRequest>
StashAPIPullRequestWrites::declinePullRequest(const QString& projectKey, const QString& repositoryName,
                                              qint64 pullRequestID, qint64 version,
                                              DoneCompletion completion) const
{
    KDRESTAPICall call =
        StashAPIClient::call(KDRESTAPIMethod::Post,
                             pullRequestsPath(projectKey, repositoryName)
                                 << QString::number(pullRequestID) << QStringLiteral("decline"),
                             versionQuery(version));
    return m_client.start<bool>(std::move(call), accepted, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
StashAPIPullRequestWrites::createComment(const QString& projectKey, const QString& repositoryName,
                                         qint64 pullRequestID, const QString& body,
                                         std::optional<qint64> parentID, CommentCompletion completion) const
{
    KDRESTAPICall call = StashAPIClient::call(
        KDRESTAPIMethod::Post, pullRequestsPath(projectKey, repositoryName)
                                   << QString::number(pullRequestID) << QStringLiteral("comments"));
    QJsonObject object{{QStringLiteral("text"), body}};
    // With a parent the comment becomes a reply: parent 42 adds "parent": {"id": 42}. Without one
    // the key is left out and the comment starts a thread of its own.
    if (parentID)
        object.insert(QStringLiteral("parent"), QJsonObject{{QStringLiteral("id"), *parentID}});
    call.JSON = QJsonDocument(object);
    return m_client.start<StashAPIComment>(std::move(call), commentOf, std::move(completion));
}

// The version is the comment's own, not the pull request's, and goes into the body beside the new
// text. The answer brings the version that the next edit or deletion has to name.
std::shared_ptr<HostingAPIRequest>
StashAPIPullRequestWrites::updateComment(const QString& projectKey, const QString& repositoryName,
                                         qint64 pullRequestID, qint64 commentID, qint64 version,
                                         const QString& body, CommentCompletion completion) const
{
    KDRESTAPICall call = StashAPIClient::call(
        KDRESTAPIMethod::Put, pullRequestsPath(projectKey, repositoryName)
                                  << QString::number(pullRequestID) << QStringLiteral("comments")
                                  << QString::number(commentID));
    call.JSON =
        QJsonDocument(QJsonObject{{QStringLiteral("text"), body}, {QStringLiteral("version"), version}});
    return m_client.start<StashAPIComment>(std::move(call), commentOf, std::move(completion));
}

// Takes the comment's version as updateComment does, but sends it in the query, since this call
// has no body. Comment 42 at version 3 ends in comments/42 with version=3.
std::shared_ptr<HostingAPIRequest> StashAPIPullRequestWrites::deleteComment(const QString& projectKey,
                                                                            const QString& repositoryName,
                                                                            qint64 pullRequestID,
                                                                            qint64 commentID, qint64 version,
                                                                            DoneCompletion completion) const
{
    return m_client.start<bool>(StashAPIClient::call(KDRESTAPIMethod::Delete,
                                                     pullRequestsPath(projectKey, repositoryName)
                                                         << QString::number(pullRequestID)
                                                         << QStringLiteral("comments")
                                                         << QString::number(commentID),
                                                     versionQuery(version)),
                                accepted, std::move(completion));
}
