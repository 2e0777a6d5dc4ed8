/*
 * Fetches pull requests and their conversations by GET from paths under a project's repository. A
 * fetch builds its call, then gives the client's start a parser that turns the answer into a typed
 * result or nullopt, along with the caller's completion. The paged fetches also send a query made
 * from the page options and pass on the next-page handler. The two list parsers refuse an answer
 * without a "values" array but skip single entries that don't decode.
 */
#include "StashAPIPullRequests.h"

#include <QJsonArray>

namespace {

// Parses one page of the list. An empty "values" array gives an empty list, which is a result;
// nullopt is kept for an answer that has no such array.
std::optional<QList<StashAPIPullRequest>> pullRequests(const QJsonDocument& answer)
{
    const QJsonValue values = answer.object().value(QLatin1String("values"));
    if (!values.isArray())
        return std::nullopt;
    QList<StashAPIPullRequest> requests;
    // An entry that is no object reaches fromJSON as an empty one. If one of three entries is
    // refused, the list holds two, so its length doesn't tell how many entries the server sent.
    for (const QJsonValue& entry : values.toArray())
        if (auto request = StashAPIPullRequest::fromJSON(entry.toObject()))
            requests.append(std::move(*request));
    return requests;
}

// Project "PRJ", repository "tool" and ID 7 give the segments projects, PRJ, repos, tool,
// pull-requests, 7. The list is returned by value, so a caller can append to it for a resource
// beneath the pull request.
QStringList pullRequestPath(const QString& projectKey, const QString& repositoryName, qint64 pullRequestID)
{
    return {QStringLiteral("projects"), projectKey, QStringLiteral("repos"), repositoryName,
            QStringLiteral("pull-requests"), QString::number(pullRequestID)};
}

// A new thread is an activity "COMMENTED" whose comment was "ADDED"; replies and edits come as
// activities of their own but already sit beneath their thread's comment.
std::optional<StashAPIPullRequests::CommentsPage> threadsOfActivities(const QJsonDocument& answer)
{
    const QJsonValue values = answer.object().value(QLatin1String("values"));
    if (!values.isArray())
        return std::nullopt;
    StashAPIPullRequests::CommentsPage page;
    // Counted from the raw array before any filtering: a page of 25 activities of which 4 begin
    // threads reports 25 beside 4 threads. A page without a new thread thus still differs from an
    // empty one.
    page.activityCount = values.toArray().size();
    QList<StashAPIComment>& threads = page.threads;
    for (const QJsonValue& entry : values.toArray()) {
        const QJsonObject activity = entry.toObject();
        const QString commentAction = activity.value(QLatin1String("commentAction")).toString();
        // A missing commentAction reads as an empty string and is let through. COMMENTED with
        // ADDED or with no commentAction is kept; COMMENTED with another value is skipped, as is
        // an activity whose action isn't COMMENTED.
        if (activity.value(QLatin1String("action")).toString() != QLatin1String("COMMENTED") ||
            (!commentAction.isEmpty() && commentAction != QLatin1String("ADDED")))
            continue;
        if (auto comment = StashAPIComment::fromJSON(activity.value(QLatin1String("comment")).toObject()))
            threads.append(std::move(*comment));
    }
    return page;
}

} // namespace

StashAPIPullRequests::StashAPIPullRequests(const StashAPIClient& client)
    : m_client(client)
{
}

// The call names no pull request state itself; what comes back depends on the page query and the
// server's defaults.
std::shared_ptr<HostingAPIRequest> StashAPIPullRequests::fetchAllPullRequestsForProjectWithName(
    const QString& projectKey, const QString& repositoryName, const StashAPIClient::PageOptions& options,
    PullRequestsCompletion completion, HostingAPIClient::PagingHandler nextPage) const
{
    return m_client.start<QList<StashAPIPullRequest>>(
        StashAPIClient::call(KDRESTAPIMethod::Get,
                             {QStringLiteral("projects"), projectKey, QStringLiteral("repos"), repositoryName,
                              QStringLiteral("pull-requests")},
                             StashAPIClient::pageQuery(options)),
        pullRequests, std::move(completion), std::move(nextPage));
}

// Takes the user's slug, not the display name: slug "ada" becomes project key "~ada", and the
// project fetch does the rest, so both kinds of repository share one parser and one way of paging.
std::shared_ptr<HostingAPIRequest> StashAPIPullRequests::fetchAllPullRequestsForUserWithName(
    const QString& userSlug, const QString& repositoryName, const StashAPIClient::PageOptions& options,
    PullRequestsCompletion completion, HostingAPIClient::PagingHandler nextPage) const
{
    return fetchAllPullRequestsForProjectWithName(QLatin1Char('~') + userSlug, repositoryName, options,
                                                  std::move(completion), std::move(nextPage));
}

// Hands on the object undecoded, so fields that StashAPIPullRequest doesn't hold are still there
// for the caller, and no field is checked.
std::shared_ptr<HostingAPIRequest>
StashAPIPullRequests::fetchPullRequestRecordForProjectWithName(const QString& projectKey,
                                                               const QString& repositoryName, qint64 pullRequestID,
                                                               RecordCompletion completion) const
{
    return m_client.start<QJsonObject>(
        StashAPIClient::call(KDRESTAPIMethod::Get, {QStringLiteral("projects"), projectKey, QStringLiteral("repos"),
                                                    repositoryName, QStringLiteral("pull-requests"),
                                                    QString::number(pullRequestID)}),
        [](const QJsonDocument& answer) -> std::optional<QJsonObject> {
            // object() would turn an array or an empty answer into an empty object, which would
            // then pass for a record.
            if (!answer.isObject())
                return std::nullopt;
            return answer.object();
        },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest>
StashAPIPullRequests::fetchPullRequestForProjectWithName(const QString& projectKey, const QString& repositoryName,
                                                         qint64 pullRequestID, PullRequestCompletion completion) const
{
    // No isObject test is made here: an answer of another kind becomes an empty object, and
    // fromJSON decides whether that is a pull request.
    return m_client.start<StashAPIPullRequest>(
        StashAPIClient::call(KDRESTAPIMethod::Get, pullRequestPath(projectKey, repositoryName, pullRequestID)),
        [](const QJsonDocument& answer) { return StashAPIPullRequest::fromJSON(answer.object()); },
        std::move(completion));
}

std::shared_ptr<HostingAPIRequest> StashAPIPullRequests::fetchAllCommentsForProjectWithName(
    const QString& projectKey, const QString& repositoryName, qint64 pullRequestID,
    const StashAPIClient::PageOptions& options, CommentsCompletion completion,
    HostingAPIClient::PagingHandler nextPage) const
{
    // The append works on the temporary list pullRequestPath returned. The page options count
    // activities here, not threads, so a page may hold fewer threads than the entries asked for.
    return m_client.start<CommentsPage>(
        StashAPIClient::call(KDRESTAPIMethod::Get,
                             pullRequestPath(projectKey, repositoryName, pullRequestID)
                                 << QStringLiteral("activities"),
                             StashAPIClient::pageQuery(options)),
        threadsOfActivities, std::move(completion), std::move(nextPage));
}
