/*
 * Decodes one comment and, by handing itself to itemsOfArray for "comments", the whole tree of
 * replies beneath it.
 */
#include "StashAPIComment.h"

#include "HostingAPIClient.h"

namespace {

// Reads milliseconds since 1970; a value that is no number gives an invalid date instead of 1970.
QDateTime date(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? QDateTime::fromMSecsSinceEpoch(value.toInteger(), Qt::UTC) : QDateTime();
}

} // namespace

std::optional<StashAPIComment> StashAPIComment::fromJSON(const QJsonObject& object)
{
    const QJsonValue id = object.value(QLatin1String("id"));
    // Checked first, since toInteger would turn a missing or textual ID into 0.
    if (!id.isDouble())
        return std::nullopt;
    StashAPIComment comment;
    comment.commentID = id.toInteger();
    // Version 0 stays distinct from a missing one, which reads as -1.
    comment.version = object.value(QLatin1String("version")).toInteger(-1);
    comment.body = object.value(QLatin1String("text")).toString();
    if (const QJsonValue author = object.value(QLatin1String("author")); author.isObject())
        comment.author = StashAPIUser::fromJSON(author.toObject());
    comment.createdAt = date(object, "createdDate");
    comment.updatedAt = date(object, "updatedDate");
    // If itemsOfArray gives no list, the comment is kept, with no replies.
    comment.comments = HostingAPIClient::itemsOfArray<StashAPIComment>(object.value(QLatin1String("comments")),
                                                                       StashAPIComment::fromJSON)
                           .value_or(QList<StashAPIComment>());
    return comment;
}
