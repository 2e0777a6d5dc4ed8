/*
 * Reads one comment object of the service's JSON into a BitbucketAPIComment, leaving defaults
 * where optional parts are missing.
 */
#include "BitbucketAPIComment.h"

#include "HostingAPIDates.h"

std::optional<BitbucketAPIComment> BitbucketAPIComment::fromJSON(const QJsonObject& object)
{
    const QJsonValue id = object.value(QLatin1String("id"));
    // Qt reports JSON numbers as doubles, so a missing, null or text ID is refused here. Without
    // an ID the comment couldn't be updated, deleted or answered.
    if (!id.isDouble())
        return std::nullopt;
    BitbucketAPIComment comment;
    comment.commentID = id.toInteger();
    comment.type = object.value(QLatin1String("type")).toString();
    comment.isDeleted = object.value(QLatin1String("deleted")).toBool();
    // Missing levels read as empty objects, so a comment without a parent ends with 0, which marks
    // it as no reply.
    comment.parentID =
        object.value(QLatin1String("parent")).toObject().value(QLatin1String("id")).toInteger();
    comment.body = object.value(QLatin1String("content")).toObject().value(QLatin1String("raw")).toString();
    comment.htmlURL = object.value(QLatin1String("links"))
                          .toObject()
                          .value(QLatin1String("html"))
                          .toObject()
                          .value(QLatin1String("href"))
                          .toString();
    // A missing or null user leaves the field unset instead of handing the reader an empty object.
    if (const QJsonValue user = object.value(QLatin1String("user")); user.isObject())
        comment.user = BitbucketAPIUser::fromJSON(user.toObject());
    comment.createdAt = HostingAPIDates::fromISOString(object.value(QLatin1String("created_on")).toString());
    comment.updatedAt = HostingAPIDates::fromISOString(object.value(QLatin1String("updated_on")).toString());
    return comment;
}
