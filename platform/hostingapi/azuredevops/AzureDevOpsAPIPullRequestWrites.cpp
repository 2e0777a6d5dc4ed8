/*
 * Sends the requests that create, change, complete or abandon pull requests and that write their
 * threads and comments. Each method builds a path from the shared helpers, lets the client class
 * make the call with its API version, attaches a JSON body where one is needed and starts it on
 * the held client. Answers are decoded into the same records that reading gives, so a completion
 * receives the state the service answered with. Deleting is the exception and yields only a flag.
 */
#include "AzureDevOpsAPIPullRequestWrites.h"

#include "AzureDevOpsAPIPullRequests.h"

namespace {

// What a person writes, as the API numbers comment types.
constexpr int TextCommentType = 1;
// Goes out as a number with a new thread, whereas the pull request statuses below go out as words.
constexpr int ActiveThreadStatus = 1;

QStringList threadsPath(const QString& project, const QString& repositoryName, const QString& pullRequestID)
{
    // The base path comes back as a fresh list, so appending to it here changes nothing shared.
    return AzureDevOpsAPIPullRequests::pullRequestsPath(project, repositoryName)
           << pullRequestID << QStringLiteral("threads");
}

QStringList commentPath(const QString& project, const QString& repositoryName, const QString& pullRequestID,
                        const QString& threadID, const QString& commentID = {})
{
    QStringList path = threadsPath(project, repositoryName, pullRequestID)
                       << threadID << QStringLiteral("comments");
    // One helper serves two addresses: without a comment ID the path ends in "threads/7/comments",
    // for adding; with ID 3 it ends in "threads/7/comments/3", for changing or deleting.
    if (!commentID.isEmpty())
        path << commentID;
    return path;
}

// Unset and empty differ: an unset description is left out of the body, while one set to an empty
// string is sent as "". Testing for emptiness instead would make it impossible to send an empty
// text.
QJsonObject bodyOfFields(const AzureDevOpsAPIPullRequestWrites::PullRequestFields& fields)
{
    QJsonObject object;
    if (fields.title)
        object.insert(QStringLiteral("title"), *fields.title);
    if (fields.description)
        object.insert(QStringLiteral("description"), *fields.description);
    if (fields.sourceRefName)
        object.insert(QStringLiteral("sourceRefName"), *fields.sourceRefName);
    if (fields.targetRefName)
        object.insert(QStringLiteral("targetRefName"), *fields.targetRefName);
    // The ID is nested as {"forkSource": {"repository": {"id": …}}}, the same place the pull
    // request parser looks for the fork's repository.
    if (fields.forkSourceRepositoryID)
        object.insert(QStringLiteral("forkSource"),
                      QJsonObject{{QStringLiteral("repository"),
                                   QJsonObject{{QStringLiteral("id"), *fields.forkSourceRepositoryID}}}});
    return object;
}

std::optional<AzureDevOpsAPIPullRequest> pullRequestOf(const QJsonDocument& answer)
{
    // An answer without a positive pull request ID decodes to nothing, even if the rest of it is
    // filled in.
    return AzureDevOpsAPIPullRequest::fromJSON(answer.object());
}

std::optional<AzureDevOpsAPIPullRequestComment> commentOf(const QJsonDocument& answer)
{
    return AzureDevOpsAPIPullRequestComment::fromJSON(answer.object());
}

} // namespace

// The member is an object of its own, not a reference, so the client passed in need not outlive
// this one.
AzureDevOpsAPIPullRequestWrites::AzureDevOpsAPIPullRequestWrites(const AzureDevOpsAPIClient& client)
    : m_client(client)
{
}

std::shared_ptr<HostingAPIRequest>
AzureDevOpsAPIPullRequestWrites::createPullRequest(const QString& project, const QString& repositoryName,
                                                   const PullRequestFields& fields,
                                                   PullRequestCompletion completion) const
{
    // Posting to the list's address, with no ID in the path, creates the request; its ID is known
    // only from the answer.
    KDRESTAPICall call = AzureDevOpsAPIClient::call(
        KDRESTAPIMethod::Post, AzureDevOpsAPIPullRequests::pullRequestsPath(project, repositoryName));
    call.JSON = QJsonDocument(bodyOfFields(fields));
    return m_client.start<AzureDevOpsAPIPullRequest>(std::move(call), pullRequestOf, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
AzureDevOpsAPIPullRequestWrites::updatePullRequest(const QString& project, const QString& repositoryName,
                                                   const QString& pullRequestID,
                                                   const PullRequestFields& fields,
                                                   PullRequestCompletion completion) const
{
    KDRESTAPICall call = AzureDevOpsAPIClient::call(
        KDRESTAPIMethod::Patch,
        AzureDevOpsAPIPullRequests::pullRequestsPath(project, repositoryName) << pullRequestID);
    // Only the fields that are set reach the service: with just a title, the body is {"title":
    // "…"}. No status is ever among them; completing and abandoning have methods of their own.
    call.JSON = QJsonDocument(bodyOfFields(fields));
    return m_client.start<AzureDevOpsAPIPullRequest>(std::move(call), pullRequestOf, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
AzureDevOpsAPIPullRequestWrites::completePullRequest(const QString& project, const QString& repositoryName,
                                                     const QString& pullRequestID,
                                                     const QString& headCommitHash,
                                                     PullRequestCompletion completion) const
{
    // Completing is a patch of the same address as an update, told apart by its body alone. The
    // caller passes the full hash of the head it means to merge, and it is sent unchecked as
    // given.
    KDRESTAPICall call = AzureDevOpsAPIClient::call(
        KDRESTAPIMethod::Patch,
        AzureDevOpsAPIPullRequests::pullRequestsPath(project, repositoryName) << pullRequestID);
    // The service completes only while the head is still the commit named.
    call.JSON = QJsonDocument(
        QJsonObject{{QStringLiteral("status"), QStringLiteral("completed")},
                    {QStringLiteral("lastMergeSourceCommit"),
                     QJsonObject{{QStringLiteral("commitId"), headCommitHash}}}});
    return m_client.start<AzureDevOpsAPIPullRequest>(std::move(call), pullRequestOf, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
AzureDevOpsAPIPullRequestWrites::abandonPullRequest(const QString& project, const QString& repositoryName,
                                                    const QString& pullRequestID,
                                                    PullRequestCompletion completion) const
{
    KDRESTAPICall call = AzureDevOpsAPIClient::call(
        KDRESTAPIMethod::Patch,
        AzureDevOpsAPIPullRequests::pullRequestsPath(project, repositoryName) << pullRequestID);
    // No head commit is named here, so abandoning doesn't depend on where the source branch
    // stands.
    call.JSON = QJsonDocument(QJsonObject{{QStringLiteral("status"), QStringLiteral("abandoned")}});
    return m_client.start<AzureDevOpsAPIPullRequest>(std::move(call), pullRequestOf, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
AzureDevOpsAPIPullRequestWrites::createThread(const QString& project, const QString& repositoryName,
                                              const QString& pullRequestID, const QString& content,
                                              ThreadCompletion completion) const
{
    KDRESTAPICall call = AzureDevOpsAPIClient::call(KDRESTAPIMethod::Post,
                                                    threadsPath(project, repositoryName, pullRequestID));
    // A thread is created together with its first comment, whose parent ID 0 says that it answers
    // none. The answer is decoded as the whole thread, which gives the caller the new thread ID
    // that replies need.
    call.JSON = QJsonDocument(QJsonObject{
        {QStringLiteral("comments"),
         QJsonArray{QJsonObject{{QStringLiteral("parentCommentId"), 0},
                                {QStringLiteral("content"), content},
                                {QStringLiteral("commentType"), TextCommentType}}}},
        {QStringLiteral("status"), ActiveThreadStatus}});
    return m_client.start<AzureDevOpsAPIPullRequestCommentThread>(
        std::move(call),
        [](const QJsonDocument& answer) {
            return AzureDevOpsAPIPullRequestCommentThread::fromJSON(answer.object());
        },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
AzureDevOpsAPIPullRequestWrites::createComment(const QString& project, const QString& repositoryName,
                                               const QString& pullRequestID, const QString& threadID,
                                               qint64 parentCommentID, const QString& content,
                                               CommentCompletion completion) const
{
    KDRESTAPICall call = AzureDevOpsAPIClient::call(
        KDRESTAPIMethod::Post, commentPath(project, repositoryName, pullRequestID, threadID));
    // The parent ID is the number of a comment within this thread, not the thread's own ID, which
    // is already in the path. A parent of 0 answers no particular comment.
    call.JSON = QJsonDocument(QJsonObject{{QStringLiteral("parentCommentId"), parentCommentID},
                                          {QStringLiteral("content"), content},
                                          {QStringLiteral("commentType"), TextCommentType}});
    return m_client.start<AzureDevOpsAPIPullRequestComment>(std::move(call), commentOf, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
AzureDevOpsAPIPullRequestWrites::updateComment(const QString& project, const QString& repositoryName,
                                               const QString& pullRequestID, const QString& threadID,
                                               const QString& commentID, const QString& content,
                                               CommentCompletion completion) const
{
    // The comment ID must not be empty: the path helper would drop it and the patch would go to
    // the thread's comment list instead.
    KDRESTAPICall call = AzureDevOpsAPIClient::call(
        KDRESTAPIMethod::Patch, commentPath(project, repositoryName, pullRequestID, threadID, commentID));
    // Only the text is sent; parent and type are not part of a change.
    call.JSON = QJsonDocument(QJsonObject{{QStringLiteral("content"), content}});
    return m_client.start<AzureDevOpsAPIPullRequestComment>(std::move(call), commentOf, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
AzureDevOpsAPIPullRequestWrites::deleteComment(const QString& project, const QString& repositoryName,
                                               const QString& pullRequestID, const QString& threadID,
                                               const QString& commentID, DoneCompletion completion) const
{
    // The answer's body is ignored and the decoder gives true for whatever it holds, so an empty
    // document isn't mistaken for an unreadable one. The comment ID must not be empty here either,
    // or the path would name the whole list.
    return m_client.start<bool>(
        AzureDevOpsAPIClient::call(KDRESTAPIMethod::Delete,
                                   commentPath(project, repositoryName, pullRequestID, threadID, commentID)),
        [](const QJsonDocument&) { return std::optional<bool>(true); }, std::move(completion));
}
