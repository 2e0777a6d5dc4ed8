/*
 * Looks a user up by the number in its "id" before decoding it, and keeps each decoded user for
 * later lookups.
 */
#include "GitLabAPIUserReader.h"

#include <QJsonObject>

std::optional<GitLabAPIUser> GitLabAPIUserReader::userFromJSON(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const qint64 userID = object.value(QLatin1String("id")).toInteger();
    if (const auto found = m_users.constFind(userID); found != m_users.cend())
        return *found;
    std::optional<GitLabAPIUser> user = GitLabAPIUser::fromJSON(object);
    // A refused user is not kept, so its next mention is decoded again.
    if (user)
        m_users.insert(userID, *user);
    return user;
}
