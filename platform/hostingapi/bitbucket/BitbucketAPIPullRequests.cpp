/*
 * Fetches pull requests and their comments, singly or a page at a time. The list methods ask for
 * the first page and pass the caller's paging handler along with the completion. The URL methods
 * take a next-page link, have the client turn it back into a call, and decode its answer with the
 * same function as the first page. A single pull request can be had decoded or as its raw JSON
 * object.
 */
#include "BitbucketAPIPullRequests.h"

#include <QJsonArray>

namespace {

// Tells a wrong answer from an empty one: without a "values" array there is no result, while an
// empty array gives an empty list.
std::optional<QList<BitbucketAPIPullRequest>> pullRequests(const QJsonDocument& answer)
{
    const QJsonValue values = answer.object().value(QLatin1String("values"));
    if (!values.isArray())
        return std::nullopt;
    QList<BitbucketAPIPullRequest> requests;
    // An entry without a usable ID is skipped and the rest are kept, so three entries of which one
    // lacks its ID give two pull requests. The list's length therefore doesn't tell whether the
    // page was full.
    for (const QJsonValue& entry : values.toArray())
        if (auto request = BitbucketAPIPullRequest::fromJSON(entry.toObject()))
            requests.append(std::move(*request));
    return requests;
}

std::optional<QList<BitbucketAPIComment>> comments(const QJsonDocument& answer)
{
    return HostingAPIClient::itemsOfArray<BitbucketAPIComment>(answer.object().value(QLatin1String("values")),
                                                               BitbucketAPIComment::fromJSON);
}

// Used for one pull request and, with "comments" appended, for its conversation.
QStringList pullRequestPath(const QString& userID, const QString& repositoryName, qint64 pullRequestID)
{
    return {QStringLiteral("repositories"), userID, repositoryName, QStringLiteral("pullrequests"),
            QString::number(pullRequestID)};
}

} // namespace

BitbucketAPIPullRequests::BitbucketAPIPullRequests(const BitbucketAPIClient& client)
    : m_client(client)
{
}

std::shared_ptr<HostingAPIRequest> BitbucketAPIPullRequests::fetchAllPullRequestsForUserWithUserID(
    const QString& userID, const QString& repositoryName, PullRequestsCompletion completion,
    HostingAPIClient::PagingHandler nextPage) const
{
    // The service's longest page of pull requests is 50.
    const KDRESTAPICall::Items query = BitbucketAPIClient::pageQuery({1, 50});
    // No state is named in the query, so which states are listed is left to the service. The
    // paging handler belongs to this request; a later page is fetched by the URL method with a
    // handler of its own.
    return m_client.start<QList<BitbucketAPIPullRequest>>(
        BitbucketAPIClient::call(
            KDRESTAPIMethod::Get,
            {QStringLiteral("repositories"), userID, repositoryName, QStringLiteral("pullrequests")}, query),
        pullRequests, std::move(completion), std::move(nextPage));
}

std::shared_ptr<HostingAPIRequest> BitbucketAPIPullRequests::fetchAllPullRequestsWithPaginationURL(
    const QUrl& URL, PullRequestsCompletion completion, HostingAPIClient::PagingHandler nextPage) const
{
    // Outside the API's address the call names an empty path piece, which the transport refuses
    // before anything is sent (code 1).
    return m_client.start<QList<BitbucketAPIPullRequest>>(
        m_client.callForPaginationURL(URL).value_or(
            BitbucketAPIClient::call(KDRESTAPIMethod::Get, {QString()})),
        pullRequests, std::move(completion), std::move(nextPage));
}

std::shared_ptr<HostingAPIRequest>
BitbucketAPIPullRequests::fetchPullRequestRecordForUserWithUserID(const QString& userID, const QString& repositoryName,
                                                                  qint64 pullRequestID,
                                                                  RecordCompletion completion) const
{
    // Hands out the undecoded object, for fields that BitbucketAPIPullRequest doesn't hold. It
    // also skips that type's ID check, so the caller has to check the fields itself.
    return m_client.start<QJsonObject>(
        BitbucketAPIClient::call(KDRESTAPIMethod::Get, {QStringLiteral("repositories"), userID, repositoryName,
                                                        QStringLiteral("pullrequests"), QString::number(pullRequestID)}),
        [](const QJsonDocument& answer) -> std::optional<QJsonObject> {
            // Calling object() on an array would give an empty object, which would look like a
            // record without fields; this makes it no result instead.
            if (!answer.isObject())
                return std::nullopt;
            return answer.object();
        },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
BitbucketAPIPullRequests::fetchPullRequestForUserWithUserID(const QString& userID, const QString& repositoryName,
                                                            qint64 pullRequestID,
                                                            PullRequestCompletion completion) const
{
    // Same address as the raw record above, but the answer has to carry a positive ID to count as
    // a pull request.
    return m_client.start<BitbucketAPIPullRequest>(
        BitbucketAPIClient::call(KDRESTAPIMethod::Get, pullRequestPath(userID, repositoryName, pullRequestID)),
        [](const QJsonDocument& answer) { return BitbucketAPIPullRequest::fromJSON(answer.object()); },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest> BitbucketAPIPullRequests::fetchAllCommentsForUserWithUserID(
    const QString& userID, const QString& repositoryName, qint64 pullRequestID, CommentsCompletion completion,
    HostingAPIClient::PagingHandler nextPage) const
{
    // Starts at page 1 with 100 comments a page, twice the length used for pull requests. A longer
    // conversation goes on through the paging handler: 250 comments would take three pages of that
    // length.
    return m_client.start<QList<BitbucketAPIComment>>(
        BitbucketAPIClient::call(KDRESTAPIMethod::Get,
                                 pullRequestPath(userID, repositoryName, pullRequestID)
                                     << QStringLiteral("comments"),
                                 BitbucketAPIClient::pageQuery({1, 100})),
        comments, std::move(completion), std::move(nextPage));
}

std::shared_ptr<HostingAPIRequest>
BitbucketAPIPullRequests::fetchAllCommentsWithPaginationURL(const QUrl& URL, CommentsCompletion completion,
                                                            HostingAPIClient::PagingHandler nextPage) const
{
    // Falls back as the pull requests' URL method does: a link outside the API's address becomes a
    // call with one empty path piece. The page length isn't set again here, as the link's own
    // query items are carried over.
    return m_client.start<QList<BitbucketAPIComment>>(
        m_client.callForPaginationURL(URL).value_or(
            BitbucketAPIClient::call(KDRESTAPIMethod::Get, {QString()})),
        comments, std::move(completion), std::move(nextPage));
}
