#include "GitLabAPIUser.h"

#include "JSONReader.h"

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

std::optional<GitLabAPIUser> GitLabAPIUser::fromJSON(QByteArrayView answer)
{
    JSONReader reader(answer);
    if (!reader.enterObject())
        return std::nullopt;
    GitLabAPIUser user;
    // Each key as a document takes it: the last of a name that comes twice.
    while (reader.nextMember()) {
        const QByteArrayView key = reader.name();
        if (key == "id")
            user.userID = reader.readInteger();
        else if (key == "username")
            user.username = reader.readString();
        else if (key == "name")
            user.fullName = reader.readString();
        else if (key == "email")
            user.email = reader.readString();
        else if (key == "avatar_url")
            user.avatarURL = reader.readString();
        else if (key == "web_url")
            user.webURL = reader.readString();
    }
    if (!reader.atEnd() || user.userID <= 0 || user.username.isEmpty())
        return std::nullopt;
    return user;
}
