/*
 * Decodes a note from its JSON object, reading its author through the user reader the caller
 * passes in.
 */
#include "GitLabAPINote.h"

#include "HostingAPIDates.h"

std::optional<GitLabAPINote> GitLabAPINote::fromJSON(const QJsonObject& object, GitLabAPIUserReader& users)
{
    GitLabAPINote note;
    const QJsonValue id = object.value(QLatin1String("id"));
    // An ID that is missing or no number becomes 0 and is refused below, as are negative ones.
    note.commentID = id.isDouble() ? id.toInteger() : 0;
    if (note.commentID <= 0)
        return std::nullopt;
    note.body = object.value(QLatin1String("body")).toString();
    note.isSystem = object.value(QLatin1String("system")).toBool();
    note.author = users.userFromJSON(object.value(QLatin1String("author")));
    note.createdAt = HostingAPIDates::fromISOString(object.value(QLatin1String("created_at")).toString());
    note.updatedAt = HostingAPIDates::fromISOString(object.value(QLatin1String("updated_at")).toString());
    return note;
}
