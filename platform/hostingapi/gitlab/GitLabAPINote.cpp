#include "GitLabAPINote.h"

std::optional<GitLabAPINote> GitLabAPINote::fromJSON(const QJsonObject& object)
{
    GitLabAPINote note;
    const QJsonValue id = object.value(QLatin1String("id"));
    note.commentID = id.isDouble() ? id.toInteger() : 0;
    if (note.commentID <= 0)
        return std::nullopt;
    note.body = object.value(QLatin1String("body")).toString();
    note.isSystem = object.value(QLatin1String("system")).toBool();
    note.author = GitLabAPIUser::fromJSON(object.value(QLatin1String("author")).toObject());
    note.createdAt =
        QDateTime::fromString(object.value(QLatin1String("created_at")).toString(), Qt::ISODateWithMs);
    note.updatedAt =
        QDateTime::fromString(object.value(QLatin1String("updated_at")).toString(), Qt::ISODateWithMs);
    return note;
}
