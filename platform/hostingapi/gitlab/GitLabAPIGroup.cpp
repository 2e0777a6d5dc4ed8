/*
 * Reads a group from its JSON object, giving none unless the ID is positive.
 */
#include "GitLabAPIGroup.h"

std::optional<GitLabAPIGroup> GitLabAPIGroup::fromJSON(const QJsonObject& object)
{
    GitLabAPIGroup group;
    group.groupID = object.value(QLatin1String("id")).toInteger();
    if (group.groupID <= 0)
        return std::nullopt;
    // A top-level group has a null parent_id, which reads as 0; real IDs start at 1, so 0 can
    // stand for no parent.
    group.parentID = object.value(QLatin1String("parent_id")).toInteger();
    group.name = object.value(QLatin1String("name")).toString();
    group.path = object.value(QLatin1String("path")).toString();
    group.fullPath = object.value(QLatin1String("full_path")).toString();
    group.avatarURL = QUrl(object.value(QLatin1String("avatar_url")).toString());
    group.webURL = QUrl(object.value(QLatin1String("web_url")).toString());
    return group;
}
