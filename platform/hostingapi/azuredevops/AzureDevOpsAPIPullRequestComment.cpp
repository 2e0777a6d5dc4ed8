/*
 * Turns one JSON object of a thread's comment list into a record, handing the author to the user
 * type and both dates to the shared date parser.
 */
#include "AzureDevOpsAPIPullRequestComment.h"

#include "HostingAPIDates.h"

std::optional<AzureDevOpsAPIPullRequestComment>
AzureDevOpsAPIPullRequestComment::fromJSON(const QJsonObject& object)
{
    AzureDevOpsAPIPullRequestComment comment;
    const QJsonValue id = object.value(QLatin1String("id"));
    comment.commentID = id.isDouble() ? id.toInteger() : 0;
    if (comment.commentID <= 0)
        return std::nullopt;
    // Unlike the comment's own ID, a missing parent is no failure: it reads as 0, the same as a
    // comment that answers none.
    const QJsonValue parent = object.value(QLatin1String("parentCommentId"));
    comment.parentCommentID = parent.isDouble() ? parent.toInteger() : 0;
    comment.content = object.value(QLatin1String("content")).toString();
    comment.commentType = object.value(QLatin1String("commentType")).toString();
    comment.author = AzureDevOpsAPIUser::fromIdentityRefJSON(object.value(QLatin1String("author")).toObject());
    comment.createdAt =
        HostingAPIDates::fromISOString(object.value(QLatin1String("publishedDate")).toString());
    comment.updatedAt =
        HostingAPIDates::fromISOString(object.value(QLatin1String("lastUpdatedDate")).toString());
    comment.isDeleted = object.value(QLatin1String("isDeleted")).toBool();
    return comment;
}
