#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// A user of an account as the service describes it.
struct BeanstalkAPIUser {
    qint64 userID = 0;
    QString login;
    QString name;
    QString email;

    // {"user": {…}}; none without an ID and a login.
    static std::optional<BeanstalkAPIUser> fromJSON(const QJsonObject& object);
};
