/*
 * Turns the JSON of one thread into a record, parsing its comments through their own type.
 */
#include "AzureDevOpsAPIPullRequestCommentThread.h"

#include "HostingAPIClient.h"

std::optional<AzureDevOpsAPIPullRequestCommentThread>
AzureDevOpsAPIPullRequestCommentThread::fromJSON(const QJsonObject& object)
{
    AzureDevOpsAPIPullRequestCommentThread thread;
    const QJsonValue id = object.value(QLatin1String("id"));
    thread.threadID = id.isDouble() ? id.toInteger() : 0;
    if (thread.threadID <= 0)
        return std::nullopt;
    // When no list can be read from "comments", the thread is kept with an empty one, so callers
    // must not assume a first comment.
    thread.comments = HostingAPIClient::itemsOfArray<AzureDevOpsAPIPullRequestComment>(
                          object.value(QLatin1String("comments")), AzureDevOpsAPIPullRequestComment::fromJSON)
                          .value_or(QList<AzureDevOpsAPIPullRequestComment>());
    thread.isDeleted = object.value(QLatin1String("isDeleted")).toBool();
    return thread;
}
