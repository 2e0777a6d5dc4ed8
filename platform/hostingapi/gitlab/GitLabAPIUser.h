#pragma once

#include "HostingAPIUserReader.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

struct GitLabAPIUser {
    qint64 userID = 0;
    QString username;
    QString fullName;
    QString email;
    QUrl avatarURL;
    QUrl webURL;

    // None without an ID and a user name.
    static std::optional<GitLabAPIUser> fromJSON(const QJsonObject& object);
};

using GitLabAPIUserReader = HostingAPIUserReader<GitLabAPIUser>;
