/*
 * Sends the requests that create, change, merge and decline pull requests and that write, edit and
 * delete their comments. The methods extend one shared path prefix, add a JSON body where the
 * request needs one, and start the call on the client held here. Answers that carry a pull request
 * or comment are decoded into it, so the caller gets the state the service returned. Merging,
 * declining and deleting report just true.
 */
#include "BitbucketAPIPullRequestWrites.h"

#include <QJsonObject>

namespace {

// Returns a fresh list on each call, so the methods below can append an ID and an action with <<
// without affecting one another. For owner "o" and repository "r" it gives repositories, o, r,
// pullrequests.
QStringList pullRequestsPath(const QString& ownerID, const QString& repositoryName)
{
    return {QStringLiteral("repositories"), ownerID, repositoryName, QStringLiteral("pullrequests")};
}

QJsonObject branchJSON(const QString& name)
{
    return {{QStringLiteral("branch"), QJsonObject{{QStringLiteral("name"), name}}}};
}

// Shared by creating and updating. An unset field is left out, while a field set to an empty
// string is sent as one: a description of "" asks for an empty text, and an unset description
// isn't mentioned. With no field set the body is an empty object.
QJsonDocument bodyOfFields(const BitbucketAPIPullRequestWrites::PullRequestFields& fields)
{
    QJsonObject object;
    if (fields.title)
        object.insert(QStringLiteral("title"), *fields.title);
    if (fields.description)
        object.insert(QStringLiteral("description"), *fields.description);
    if (fields.sourceBranch) {
        // The repository is nested inside the source, so a sourceRepositoryID without a
        // sourceBranch isn't sent. With both, the source holds {"branch": {"name": …},
        // "repository": {"uuid": …}}.
        QJsonObject source = branchJSON(*fields.sourceBranch);
        if (fields.sourceRepositoryID)
            source.insert(QStringLiteral("repository"),
                          QJsonObject{{QStringLiteral("uuid"), *fields.sourceRepositoryID}});
        object.insert(QStringLiteral("source"), source);
    }
    if (fields.destinationBranch)
        object.insert(QStringLiteral("destination"), branchJSON(*fields.destinationBranch));
    return QJsonDocument(object);
}

// Decoder for calls whose answer body isn't needed. It doesn't look at the document, so an empty
// or unfamiliar body still decodes to true.
std::optional<bool> accepted(const QJsonDocument&)
{
    return true;
}

// Creating and updating both decode through here. An answer without a positive ID gives no pull
// request, so a body of another shape isn't passed on as an empty one.
std::optional<BitbucketAPIPullRequest> pullRequestOf(const QJsonDocument& answer)
{
    return BitbucketAPIPullRequest::fromJSON(answer.object());
}

std::optional<BitbucketAPIComment> commentOf(const QJsonDocument& answer)
{
    return BitbucketAPIComment::fromJSON(answer.object());
}

} // namespace

// The member is a value, so the client is copied and the caller's own need not outlive this
// object.
BitbucketAPIPullRequestWrites::BitbucketAPIPullRequestWrites(const BitbucketAPIClient& client)
    : m_client(client)
{
}

std::shared_ptr<HostingAPIRequest>
BitbucketAPIPullRequestWrites::createPullRequest(const QString& ownerID, const QString& repositoryName,
                                                 const PullRequestFields& fields,
                                                 PullRequestCompletion completion) const
{
    // Creating posts to the collection itself, as the new pull request has no ID yet; the ID comes
    // back in the decoded answer.
    KDRESTAPICall call =
        BitbucketAPIClient::call(KDRESTAPIMethod::Post, pullRequestsPath(ownerID, repositoryName));
    call.JSON = bodyOfFields(fields);
    return m_client.start<BitbucketAPIPullRequest>(std::move(call), pullRequestOf, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
BitbucketAPIPullRequestWrites::updatePullRequest(const QString& ownerID, const QString& repositoryName,
                                                 qint64 pullRequestID, const PullRequestFields& fields,
                                                 PullRequestCompletion completion) const
{
    // Same body as for creating, but put to the pull request's own path: for ID 7 the list ends in
    // "pullrequests", "7".
    KDRESTAPICall call = BitbucketAPIClient::call(
        KDRESTAPIMethod::Put, pullRequestsPath(ownerID, repositoryName) << QString::number(pullRequestID));
    call.JSON = bodyOfFields(fields);
    return m_client.start<BitbucketAPIPullRequest>(std::move(call), pullRequestOf, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
BitbucketAPIPullRequestWrites::mergePullRequest(const QString& ownerID, const QString& repositoryName,
                                                qint64 pullRequestID, const QString& mergeStrategy,
                                                DoneCompletion completion) const
{
    KDRESTAPICall call = BitbucketAPIClient::call(
        KDRESTAPIMethod::Post, pullRequestsPath(ownerID, repositoryName)
                                   << QString::number(pullRequestID) << QStringLiteral("merge"));
    QJsonObject body;
    // An empty strategy must leave the key out, since sending "" would name a strategy instead of
    // leaving the choice to the repository. The body is then an empty object.
    if (!mergeStrategy.isEmpty())
        body.insert(QStringLiteral("merge_strategy"), mergeStrategy);
    call.JSON = QJsonDocument(body);
    return m_client.start<bool>(std::move(call), accepted, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
BitbucketAPIPullRequestWrites::declinePullRequest(const QString& ownerID, const QString& repositoryName,
                                                  qint64 pullRequestID, DoneCompletion completion) const
{
    // Declining takes no options, so unlike merging no JSON body is set.
    return m_client.start<bool>(
        BitbucketAPIClient::call(KDRESTAPIMethod::Post, pullRequestsPath(ownerID, repositoryName)
                                                            << QString::number(pullRequestID)
                                                            << QStringLiteral("decline")),
        accepted, std::move(completion));
}

std::shared_ptr<HostingAPIRequest> BitbucketAPIPullRequestWrites::createComment(
    const QString& ownerID, const QString& repositoryName, qint64 pullRequestID, const QString& body,
    std::optional<qint64> parentID, CommentCompletion completion) const
{
    KDRESTAPICall call = BitbucketAPIClient::call(
        KDRESTAPIMethod::Post, pullRequestsPath(ownerID, repositoryName)
                                   << QString::number(pullRequestID) << QStringLiteral("comments"));
    QJsonObject object{{QStringLiteral("content"), QJsonObject{{QStringLiteral("raw"), body}}}};
    // Pass no value for a comment of its own. A 0 would be sent as a parent's ID, although
    // BitbucketAPIComment uses 0 for "no parent", so a parentID read from there has to be
    // translated first.
    if (parentID)
        object.insert(QStringLiteral("parent"), QJsonObject{{QStringLiteral("id"), *parentID}});
    call.JSON = QJsonDocument(object);
    return m_client.start<BitbucketAPIComment>(std::move(call), commentOf, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
BitbucketAPIPullRequestWrites::updateComment(const QString& ownerID, const QString& repositoryName,
                                             qint64 pullRequestID, qint64 commentID, const QString& body,
                                             CommentCompletion completion) const
{
    KDRESTAPICall call = BitbucketAPIClient::call(
        KDRESTAPIMethod::Put, pullRequestsPath(ownerID, repositoryName)
                                  << QString::number(pullRequestID) << QStringLiteral("comments")
                                  << QString::number(commentID));
    // The body holds the new text alone. The parent isn't sent, so this method offers no way to
    // move a reply to another comment.
    call.JSON =
        QJsonDocument(QJsonObject{{QStringLiteral("content"), QJsonObject{{QStringLiteral("raw"), body}}}});
    return m_client.start<BitbucketAPIComment>(std::move(call), commentOf, std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
BitbucketAPIPullRequestWrites::deleteComment(const QString& ownerID, const QString& repositoryName,
                                             qint64 pullRequestID, qint64 commentID,
                                             DoneCompletion completion) const
{
    // The path needs both IDs, the pull request's before the comment's. Both are qint64, so the
    // compiler won't notice a swap.
    return m_client.start<bool>(
        BitbucketAPIClient::call(KDRESTAPIMethod::Delete, pullRequestsPath(ownerID, repositoryName)
                                                              << QString::number(pullRequestID)
                                                              << QStringLiteral("comments")
                                                              << QString::number(commentID)),
        accepted, std::move(completion));
}
