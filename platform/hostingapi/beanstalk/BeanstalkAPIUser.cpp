#include "BeanstalkAPIUser.h"

std::optional<BeanstalkAPIUser> BeanstalkAPIUser::fromJSON(const QJsonObject& object)
{
    const QJsonObject fields = object.value(QLatin1String("user")).toObject();
    BeanstalkAPIUser user;
    user.userID = fields.value(QLatin1String("id")).toInteger();
    user.login = fields.value(QLatin1String("login")).toString();
    if (user.userID <= 0 || user.login.isEmpty())
        return std::nullopt;
    const QString name = fields.value(QLatin1String("name")).toString();
    user.name = !name.isEmpty() ? name
                                : QStringList{fields.value(QLatin1String("first_name")).toString(),
                                              fields.value(QLatin1String("last_name")).toString()}
                                      .join(QLatin1Char(' '))
                                      .trimmed();
    user.email = fields.value(QLatin1String("email")).toString();
    return user;
}
