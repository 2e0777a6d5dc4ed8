#include "StashAPIUser.h"

#include <QJsonArray>

namespace {

// "links": {"self": [{"href": "…"}]}
QString selfLink(const QJsonObject& object)
{
    return object.value(QLatin1String("links"))
        .toObject()
        .value(QLatin1String("self"))
        .toArray()
        .at(0)
        .toObject()
        .value(QLatin1String("href"))
        .toString();
}

} // namespace

std::optional<StashAPIUser> StashAPIUser::fromJSON(const QJsonObject& object)
{
    StashAPIUser user;
    user.userID = object.value(QLatin1String("id")).toInteger();
    user.username = object.value(QLatin1String("name")).toString();
    if (user.userID <= 0 || user.username.isEmpty())
        return std::nullopt;
    user.slug = object.value(QLatin1String("slug")).toString();
    user.displayName = object.value(QLatin1String("displayName")).toString();
    user.email = object.value(QLatin1String("emailAddress")).toString();
    user.htmlURL = selfLink(object);
    return user;
}

std::optional<StashAPIUser> StashAPIUser::fromProjectJSON(const QJsonObject& object)
{
    StashAPIUser project;
    project.userID = object.value(QLatin1String("id")).toInteger();
    project.key = object.value(QLatin1String("key")).toString();
    if (project.userID <= 0 || project.key.isEmpty())
        return std::nullopt;
    project.username = object.value(QLatin1String("name")).toString();
    project.displayName = project.username;
    project.htmlURL = selfLink(object);
    project.isProject = true;
    return project;
}
