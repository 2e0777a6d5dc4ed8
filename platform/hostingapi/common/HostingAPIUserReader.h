#pragma once

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <optional>

// The users of one answer, each read once by its "id": a page of comments or pull requests names
// the same few authors and assignees again and again, and reading a user (two addresses) costs
// more than the rest of a comment. User is read by its own fromJSON.
template <class User> class HostingAPIUserReader {
public:
    // As User::fromJSON; a user whose ID this answer named before is taken as read then.
    std::optional<User> userFromJSON(const QJsonValue& value)
    {
        const QJsonObject object = value.toObject();
        const qint64 userID = object.value(QLatin1String("id")).toInteger();
        if (const auto found = m_users.constFind(userID); found != m_users.cend())
            return *found;
        std::optional<User> user = User::fromJSON(object);
        if (user)
            m_users.insert(userID, *user);
        return user;
    }

private:
    QHash<qint64, User> m_users;
};
