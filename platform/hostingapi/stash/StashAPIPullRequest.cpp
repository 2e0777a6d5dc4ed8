/*
 * Decodes a pull request from its JSON object, reading its two sides through the same helper and
 * its author and repositories through their own types. Only a missing ID refuses the whole; other
 * missing fields fall back to empty or default values.
 */
#include "StashAPIPullRequest.h"

#include <QJsonArray>

namespace {

// Milliseconds since 1970.
QDateTime date(const QJsonObject& object, const char* key)
{
    // A value that is no number gives an invalid date, so a missing date is not taken for 1970.
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? QDateTime::fromMSecsSinceEpoch(value.toInteger(), Qt::UTC) : QDateTime();
}

StashAPIPullRequest::Ref ref(const QJsonObject& object)
{
    StashAPIPullRequest::Ref ref;
    ref.ref = object.value(QLatin1String("displayId")).toString();
    ref.latestCommitHash = object.value(QLatin1String("latestCommit")).toString();
    ref.repository = StashAPIRepository::fromJSON(object.value(QLatin1String("repository")).toObject());
    // toObject() above turns a null and a missing repository into the same empty object. Only a
    // key that is present with null means the repository is gone, so the raw value is looked at
    // again.
    ref.isRepositoryGone =
        object.contains(QLatin1String("repository")) && object.value(QLatin1String("repository")).isNull();
    return ref;
}

} // namespace

std::optional<StashAPIPullRequest> StashAPIPullRequest::fromJSON(const QJsonObject& object)
{
    StashAPIPullRequest request;
    const QJsonValue id = object.value(QLatin1String("id"));
    // A missing or textual ID becomes 0 and is refused below together with zero and negative
    // numbers.
    request.pullRequestID = id.isDouble() ? id.toInteger() : 0;
    if (request.pullRequestID <= 0)
        return std::nullopt;
    const QJsonValue version = object.value(QLatin1String("version"));
    request.version = version.isDouble() ? version.toInteger() : -1;
    request.title = object.value(QLatin1String("title")).toString();
    request.body = object.value(QLatin1String("description")).toString();
    request.state = object.value(QLatin1String("state")).toString();
    request.isDraft = object.value(QLatin1String("draft")).toBool();
    // The account lies one level down, in the "user" of the "author" entry.
    request.author = StashAPIUser::fromJSON(
        object.value(QLatin1String("author")).toObject().value(QLatin1String("user")).toObject());
    request.fromRef = ref(object.value(QLatin1String("fromRef")).toObject());
    request.toRef = ref(object.value(QLatin1String("toRef")).toObject());
    request.createdDate = date(object, "createdDate");
    request.updatedDate = date(object, "updatedDate");
    // Takes the first "self" link. On an empty array first() gives an undefined value, so without
    // links the chain ends in an empty string.
    request.htmlURL = object.value(QLatin1String("links"))
                          .toObject()
                          .value(QLatin1String("self"))
                          .toArray()
                          .first()
                          .toObject()
                          .value(QLatin1String("href"))
                          .toString();
    return request;
}
