/*
 * Reads accounts from two JSON shapes into the same struct: user or team objects, and workspace
 * objects. Both readers return none when an identifying key is missing and take their addresses
 * through one helper.
 */
#include "BitbucketAPIUser.h"

namespace {

// A missing step on the way links, name, href reads as an empty object or string, so the result is
// an empty URL and callers need no checks.
QUrl link(const QJsonObject& object, const char* name)
{
    return QUrl(object.value(QLatin1String("links"))
                    .toObject()
                    .value(QLatin1String(name))
                    .toObject()
                    .value(QLatin1String("href"))
                    .toString());
}

} // namespace

std::optional<BitbucketAPIUser> BitbucketAPIUser::fromJSON(const QJsonObject& object)
{
    BitbucketAPIUser user;
    user.userID = object.value(QLatin1String("uuid")).toString();
    if (user.userID.isEmpty())
        return std::nullopt;
    user.username = object.value(QLatin1String("username")).toString();
    user.nickname = object.value(QLatin1String("nickname")).toString();
    user.displayName = object.value(QLatin1String("display_name")).toString();
    user.avatarURL = link(object, "avatar");
    user.htmlURL = link(object, "html");
    const QString type = object.value(QLatin1String("type")).toString();
    user.isTeam = type == QLatin1String("team") || type == QLatin1String("workspace");
    return user;
}

std::optional<BitbucketAPIUser> BitbucketAPIUser::fromWorkspaceJSON(const QJsonObject& object)
{
    BitbucketAPIUser team;
    team.userID = object.value(QLatin1String("uuid")).toString();
    team.username = object.value(QLatin1String("slug")).toString();
    // The slug is required here, while fromJSON accepts an account without a username.
    if (team.userID.isEmpty() || team.username.isEmpty())
        return std::nullopt;
    team.displayName = object.value(QLatin1String("name")).toString();
    team.avatarURL = link(object, "avatar");
    team.htmlURL = link(object, "html");
    // Set outright, as the object's type is not looked at.
    team.isTeam = true;
    return team;
}
