#include "GitLabAPIUser.h"

std::optional<GitLabAPIUser> GitLabAPIUser::fromJSON(const QJsonObject& object)
{
    GitLabAPIUser user;
    user.userID = object.value(QLatin1String("id")).toInteger();
    user.username = object.value(QLatin1String("username")).toString();
    if (user.userID <= 0 || user.username.isEmpty())
        return std::nullopt;
    user.fullName = object.value(QLatin1String("name")).toString();
    user.email = object.value(QLatin1String("email")).toString();
    user.avatarURL = object.value(QLatin1String("avatar_url")).toString();
    user.webURL = object.value(QLatin1String("web_url")).toString();
    return user;
}
