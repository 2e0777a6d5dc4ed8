/*
 * Turns one JSON object into a comment record and refuses it when no positive ID is found; other
 * absent fields stay empty instead of failing the read.
 */
#include "GitHubAPIComment.h"

#include "HostingAPIDates.h"

std::optional<GitHubAPIComment> GitHubAPIComment::fromJSON(const QJsonObject& object,
                                                           GitHubAPIAccountReader& users)
{
    GitHubAPIComment comment;
    const QJsonValue id = object.value(QLatin1String("id"));
    // A missing, null or string ID becomes 0, so the check below refuses it together with negative
    // ones.
    comment.commentID = id.isDouble() ? id.toInteger() : 0;
    if (comment.commentID <= 0)
        return std::nullopt;
    comment.body = object.value(QLatin1String("body")).toString();
    comment.htmlURL = object.value(QLatin1String("html_url")).toString();
    comment.user = users.userFromJSON(object.value(QLatin1String("user")));
    comment.createdAt = HostingAPIDates::fromISOString(object.value(QLatin1String("created_at")).toString());
    comment.updatedAt = HostingAPIDates::fromISOString(object.value(QLatin1String("updated_at")).toString());
    return comment;
}
