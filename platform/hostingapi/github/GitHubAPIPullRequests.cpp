/*
 * Reads pull requests and their conversation comments. Lists are fetched one page at a time: the
 * options become the query, the decoder turns the array into records, and the paging handler is
 * passed along so the caller can learn of the next page. A single pull request can be had decoded
 * or as the raw JSON object, for fields the decoded type does not carry.
 */
#include "GitHubAPIPullRequests.h"

#include <QJsonArray>

namespace {

// Shared by the decoded and the raw fetch, so both ask for the same resource and differ just in
// how they read the answer.
KDRESTAPICall pullRequestCall(const QString& ownerName, const QString& repositoryName, qint64 number)
{
    return GitHubAPIClient::call(KDRESTAPIMethod::Get, {QStringLiteral("repos"), ownerName, repositoryName,
                                                        QStringLiteral("pulls"), QString::number(number)});
}

// Hands the object on unread, without the ID check of GitHubAPIPullRequest::fromJSON; an answer
// that is an array or empty gives no value.
std::optional<QJsonObject> record(const QJsonDocument& answer)
{
    if (!answer.isObject())
        return std::nullopt;
    return answer.object();
}

} // namespace

GitHubAPIPullRequests::GitHubAPIPullRequests(const GitHubAPIClient& client)
    : m_client(client)
{
}

std::shared_ptr<HostingAPIRequest> GitHubAPIPullRequests::fetchAllPullRequestsForRepository(
    const QString& ownerName, const QString& repositoryName, const GitHubAPIClient::PageOptions& options,
    PullRequestsCompletion completion, HostingAPIClient::PagingHandler nextPage) const
{
    const KDRESTAPICall::Items query = GitHubAPIClient::pageQuery(options);
    return m_client.start<QList<GitHubAPIPullRequest>>(
        GitHubAPIClient::call(KDRESTAPIMethod::Get,
                              {QStringLiteral("repos"), ownerName, repositoryName, QStringLiteral("pulls")},
                              query),
        [](const QJsonDocument& answer) -> std::optional<QList<GitHubAPIPullRequest>> {
            // Keeps a wrong shape apart from a repository without pull requests, whose empty array
            // gives an empty list.
            if (!answer.isArray())
                return std::nullopt;
            QList<GitHubAPIPullRequest> requests;
            // Declared outside the loop so that the entries of one page share a reader, while the
            // next page starts with a new one.
            GitHubAPIAccountReader users;
            // Entries without a usable ID are dropped and the rest kept. The number of results can
            // thus fall below the page size before the last page; go by nextPage to decide whether
            // to continue.
            for (const QJsonValue& entry : answer.array())
                if (auto request = GitHubAPIPullRequest::fromJSON(entry.toObject(), users))
                    requests.append(std::move(*request));
            return requests;
        },
        std::move(completion), std::move(nextPage));
}

std::shared_ptr<HostingAPIRequest>
GitHubAPIPullRequests::fetchPullRequestForRepository(const QString& ownerName, const QString& repositoryName,
                                                     qint64 number, PullRequestCompletion completion) const
{
    // An answer that is no object reads as an empty one, finds no ID and so yields no pull
    // request.
    return m_client.start<GitHubAPIPullRequest>(
        pullRequestCall(ownerName, repositoryName, number),
        [](const QJsonDocument& answer) {
            GitHubAPIAccountReader users;
            return GitHubAPIPullRequest::fromJSON(answer.object(), users);
        },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest> GitHubAPIPullRequests::fetchPullRequestRecordForRepository(
    const QString& ownerName, const QString& repositoryName, qint64 number, RecordCompletion completion) const
{
    return m_client.start<QJsonObject>(pullRequestCall(ownerName, repositoryName, number), record,
                                       std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
GitHubAPIPullRequests::fetchAllCommentsForIssue(const QString& ownerName, const QString& repositoryName,
                                                qint64 number, const GitHubAPIClient::PageOptions& options,
                                                CommentsCompletion completion,
                                                HostingAPIClient::PagingHandler nextPage) const
{
    const KDRESTAPICall::Items query = GitHubAPIClient::pageQuery(options);
    // The path goes through "issues", so the number may be that of an issue or of a pull request.
    // Review comments attached to lines of a diff are kept elsewhere by the service and do not
    // appear here.
    return m_client.start<QList<GitHubAPIComment>>(
        GitHubAPIClient::call(KDRESTAPIMethod::Get,
                              {QStringLiteral("repos"), ownerName, repositoryName, QStringLiteral("issues"),
                               QString::number(number), QStringLiteral("comments")},
                              query),
        [](const QJsonDocument& answer) -> std::optional<QList<GitHubAPIComment>> {
            if (!answer.isArray())
                return std::nullopt;
            QList<GitHubAPIComment> comments;
            // One reader for the whole page, as the same people tend to write several comments of
            // a conversation.
            GitHubAPIAccountReader users;
            // As with pull requests, an entry without an ID is skipped and does not fail the page.
            for (const QJsonValue& entry : answer.array())
                if (auto comment = GitHubAPIComment::fromJSON(entry.toObject(), users))
                    comments.append(std::move(*comment));
            return comments;
        },
        std::move(completion), std::move(nextPage));
}
