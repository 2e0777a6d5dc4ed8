/*
 * Reads pull requests and their threads, one page or one record at a time. Every method extends
 * the path from pullRequestsPath(), which the writing calls share, and starts a GET on the held
 * client. Lists are unwrapped from "value" and take a continuation token for the page wanted,
 * along with a paging handler that is passed on to the client. A single pull request can be had
 * parsed or as its plain JSON object.
 */
#include "AzureDevOpsAPIPullRequests.h"

namespace {

template <class Item> std::optional<QList<Item>> valuesOf(const QJsonDocument& answer)
{
    // The items sit in the "value" member of an object, not at the top level; each goes through
    // its type's own fromJSON.
    return HostingAPIClient::itemsOfArray<Item>(answer.object().value(QLatin1String("value")),
                                                Item::fromJSON);
}

KDRESTAPICall::Items pageQuery(const QString& continuationToken)
{
    // Every page asks for up to 100 items, and the token is added only after the first one.
    KDRESTAPICall::Items query{{QStringLiteral("$top"), QStringLiteral("100")}};
    if (!continuationToken.isEmpty())
        query.append({QStringLiteral("continuationToken"), continuationToken});
    return query;
}

} // namespace

// Holds a client object of its own, so the one passed in may go away afterwards.
AzureDevOpsAPIPullRequests::AzureDevOpsAPIPullRequests(const AzureDevOpsAPIClient& client)
    : m_client(client)
{
}

QStringList AzureDevOpsAPIPullRequests::pullRequestsPath(const QString& project, const QString& repositoryName)
{
    // For project "P" and repository "app" the segments join to
    // "P/_apis/git/repositories/app/pullrequests". They stay separate in the list, and callers
    // append an ID, or an ID and "threads", to the returned copy.
    return {project, QStringLiteral("_apis"), QStringLiteral("git"), QStringLiteral("repositories"),
            repositoryName, QStringLiteral("pullrequests")};
}

std::shared_ptr<HostingAPIRequest> AzureDevOpsAPIPullRequests::fetchAllPullRequestsForProjectID(
    const QString& project, const QString& repositoryName, const QString& continuationToken,
    PullRequestsCompletion completion, HostingAPIClient::PagingHandler nextPage) const
{
    // The token picks the page to read, and the handler goes to the client unchanged; this method
    // starts just the one request.
    return m_client.start<QList<AzureDevOpsAPIPullRequest>>(
        AzureDevOpsAPIClient::call(KDRESTAPIMethod::Get, pullRequestsPath(project, repositoryName),
                                   pageQuery(continuationToken)),
        valuesOf<AzureDevOpsAPIPullRequest>, std::move(completion), std::move(nextPage));
}

std::shared_ptr<HostingAPIRequest>
AzureDevOpsAPIPullRequests::fetchPullRequestForProjectID(const QString& project, const QString& repositoryName,
                                                         const QString& pullRequestID,
                                                         PullRequestCompletion completion) const
{
    // The answer is the pull request itself, with no "value" around it, so it is parsed directly.
    return m_client.start<AzureDevOpsAPIPullRequest>(
        AzureDevOpsAPIClient::call(KDRESTAPIMethod::Get,
                                   pullRequestsPath(project, repositoryName) << pullRequestID),
        [](const QJsonDocument& answer) { return AzureDevOpsAPIPullRequest::fromJSON(answer.object()); },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
AzureDevOpsAPIPullRequests::fetchPullRequestRecordForProjectID(const QString& project, const QString& repositoryName,
                                                               const QString& pullRequestID,
                                                               RecordCompletion completion) const
{
    // Hands over the object as received, for fields the parsed record doesn't hold; here a missing
    // ID is not rejected.
    return m_client.start<QJsonObject>(
        AzureDevOpsAPIClient::call(KDRESTAPIMethod::Get, pullRequestsPath(project, repositoryName) << pullRequestID),
        [](const QJsonDocument& answer) -> std::optional<QJsonObject> {
            // Without this check an array or an empty document would pass as an empty object and
            // look like a successful answer.
            if (!answer.isObject())
                return std::nullopt;
            return answer.object();
        },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest> AzureDevOpsAPIPullRequests::fetchPullRequestThreadsForProjectID(
    const QString& project, const QString& repositoryName, const QString& pullRequestID,
    const QString& continuationToken, ThreadsCompletion completion,
    HostingAPIClient::PagingHandler nextPage) const
{
    // Built by hand rather than by pageQuery(), since no page size is sent for threads; the first
    // page has no query beyond the API version.
    KDRESTAPICall::Items query;
    if (!continuationToken.isEmpty())
        query.append({QStringLiteral("continuationToken"), continuationToken});
    return m_client.start<QList<AzureDevOpsAPIPullRequestCommentThread>>(
        AzureDevOpsAPIClient::call(KDRESTAPIMethod::Get,
                                   pullRequestsPath(project, repositoryName)
                                       << pullRequestID << QStringLiteral("threads"),
                                   std::move(query)),
        valuesOf<AzureDevOpsAPIPullRequestCommentThread>, std::move(completion), std::move(nextPage));
}
