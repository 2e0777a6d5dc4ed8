/*
 * Sends the calls that create, change and merge pull requests and that write, edit and delete
 * comments in their conversation. Each method builds a path, adds a JSON body where one is needed,
 * and starts the call with a decoder for the answer. Pull requests are addressed below "pulls",
 * their conversation comments below "issues". Creating and updating hand back the record as the
 * service answers it; merging and deleting report just true.
 */
#include "GitHubAPIPullRequestWrites.h"

#include <QJsonObject>

namespace {

// Unset and empty differ here: with title "Fix", body set to an empty string and the rest unset,
// the object holds "title" and an empty "body", which clears the text on an update.
QJsonDocument bodyOfFields(const GitHubAPIPullRequestWrites::PullRequestFields& fields)
{
    QJsonObject object;
    // The pairs hold pointers into `fields` to avoid copying the strings; *value is the optional,
    // **value its text.
    for (const auto& [key, value] :
         {std::pair{"title", &fields.title}, std::pair{"body", &fields.body}, std::pair{"head", &fields.head},
          std::pair{"base", &fields.base}, std::pair{"state", &fields.state}})
        if (*value)
            object.insert(QLatin1String(key), **value);
    return QJsonDocument(object);
}

// Returned by value, so callers can append a number or a further segment to their own list.
QStringList pullsPath(const QString& ownerName, const QString& repositoryName)
{
    return {QStringLiteral("repos"), ownerName, repositoryName, QStringLiteral("pulls")};
}

QStringList issuesPath(const QString& ownerName, const QString& repositoryName)
{
    return {QStringLiteral("repos"), ownerName, repositoryName, QStringLiteral("issues")};
}

// Ignores the document, so an answer without a body, as a deletion gets, still counts as done. It
// serves as decoder for merging and for deleting a comment.
std::optional<bool> accepted(const QJsonDocument&)
{
    return true;
}

} // namespace

// The member is a client of its own, copied from the argument, so the caller's object may go away
// before this one.
GitHubAPIPullRequestWrites::GitHubAPIPullRequestWrites(const GitHubAPIClient& client)
    : m_client(client)
{
}

std::shared_ptr<HostingAPIRequest>
GitHubAPIPullRequestWrites::createPullRequest(const QString& ownerName, const QString& repositoryName,
                                              const PullRequestFields& fields,
                                              PullRequestCompletion completion) const
{
    // The caller must set head and base, which the service needs for a new pull request; no check
    // is made before sending.
    KDRESTAPICall call = GitHubAPIClient::call(KDRESTAPIMethod::Post, pullsPath(ownerName, repositoryName));
    call.JSON = bodyOfFields(fields);
    return m_client.start<GitHubAPIPullRequest>(
        std::move(call),
        [](const QJsonDocument& answer) {
            // Made inside the lambda, so each answer gets a fresh reader and the decoder captures
            // nothing that would have to outlive the request.
            GitHubAPIAccountReader users;
            return GitHubAPIPullRequest::fromJSON(answer.object(), users);
        },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitHubAPIPullRequestWrites::updatePullRequest(const QString& ownerName, const QString& repositoryName,
                                              qint64 number, const PullRequestFields& fields,
                                              PullRequestCompletion completion) const
{
    // Number 12 gives repos, owner, name, pulls, 12; creating uses the same path without the
    // number.
    KDRESTAPICall call = GitHubAPIClient::call(KDRESTAPIMethod::Patch, pullsPath(ownerName, repositoryName)
                                                                           << QString::number(number));
    // Closing a pull request needs nothing but the state set to "closed"; title, body and base
    // then stay as they are on the service.
    call.JSON = bodyOfFields(fields);
    return m_client.start<GitHubAPIPullRequest>(
        std::move(call),
        [](const QJsonDocument& answer) {
            GitHubAPIAccountReader users;
            return GitHubAPIPullRequest::fromJSON(answer.object(), users);
        },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitHubAPIPullRequestWrites::mergePullRequest(const QString& ownerName, const QString& repositoryName,
                                             qint64 number, const QString& mergeMethod,
                                             const QString& headHash, DoneCompletion completion) const
{
    // The merge is a resource below the pull request: number 12 ends in pulls, 12, merge.
    KDRESTAPICall call = GitHubAPIClient::call(KDRESTAPIMethod::Put, pullsPath(ownerName, repositoryName)
                                                                         << QString::number(number)
                                                                         << QStringLiteral("merge"));
    // Unlike the optional fields above, an empty string means "not given" here. With "squash" and
    // no hash the body holds just "merge_method"; with both empty it is an empty object.
    QJsonObject body;
    if (!mergeMethod.isEmpty())
        body.insert(QStringLiteral("merge_method"), mergeMethod);
    if (!headHash.isEmpty())
        body.insert(QStringLiteral("sha"), headHash);
    call.JSON = QJsonDocument(body);
    return m_client.start<bool>(std::move(call), accepted, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitHubAPIPullRequestWrites::createComment(const QString& ownerName, const QString& repositoryName,
                                          qint64 number, const QString& body,
                                          CommentCompletion completion) const
{
    // A pull request shares its number with an issue, so for number 12 the path ends in issues,
    // 12, comments.
    KDRESTAPICall call = GitHubAPIClient::call(KDRESTAPIMethod::Post, issuesPath(ownerName, repositoryName)
                                                                          << QString::number(number)
                                                                          << QStringLiteral("comments"));
    call.JSON = QJsonDocument(QJsonObject{{QStringLiteral("body"), body}});
    return m_client.start<GitHubAPIComment>(
        std::move(call),
        [](const QJsonDocument& answer) {
            GitHubAPIAccountReader users;
            return GitHubAPIComment::fromJSON(answer.object(), users);
        },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitHubAPIPullRequestWrites::updateComment(const QString& ownerName, const QString& repositoryName,
                                          qint64 commentID, const QString& body,
                                          CommentCompletion completion) const
{
    // The order of segments differs from creation: "comments" comes before the ID, as in issues,
    // comments, 345. Swapped, 345 would be taken for an issue number.
    KDRESTAPICall call = GitHubAPIClient::call(KDRESTAPIMethod::Patch, issuesPath(ownerName, repositoryName)
                                                                           << QStringLiteral("comments")
                                                                           << QString::number(commentID));
    // The new text replaces the whole comment, so the caller passes the full body and not a change
    // to it.
    call.JSON = QJsonDocument(QJsonObject{{QStringLiteral("body"), body}});
    return m_client.start<GitHubAPIComment>(
        std::move(call),
        [](const QJsonDocument& answer) {
            GitHubAPIAccountReader users;
            return GitHubAPIComment::fromJSON(answer.object(), users);
        },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest> GitHubAPIPullRequestWrites::deleteComment(const QString& ownerName,
                                                                             const QString& repositoryName,
                                                                             qint64 commentID,
                                                                             DoneCompletion completion) const
{
    // Takes the same path as updateComment and differs in the method; no body is sent.
    return m_client.start<bool>(
        GitHubAPIClient::call(KDRESTAPIMethod::Delete, issuesPath(ownerName, repositoryName)
                                                           << QStringLiteral("comments")
                                                           << QString::number(commentID)),
        accepted, std::move(completion));
}
