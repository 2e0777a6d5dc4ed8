#pragma once

#include "HostingAPIUserReader.h"

#include <QByteArrayView>
#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

struct GitLabAPIUser {
    qint64 userID = 0;
    QString username;
    QString fullName;
    QString email;
    // The addresses as the service wrote them, made URLs only where they are used: a check of
    // typed credentials and a page of comments read users for their IDs and names.
    QString avatarURL;
    QString webURL;

    // None without an ID and a user name.
    static std::optional<GitLabAPIUser> fromJSON(const QJsonObject& object);
    // The same of an answer that is one user, read from its text: a document of it would cost a
    // check of typed credentials more than the rest of its answer's reading.
    static std::optional<GitLabAPIUser> fromJSON(QByteArrayView answer);
};

using GitLabAPIUserReader = HostingAPIUserReader<GitLabAPIUser>;
