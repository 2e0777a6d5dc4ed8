#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

// A user, or a project (which owns repositories as a user does), as a server describes it.
struct StashAPIUser {
    qint64 userID = 0;
    QString username;
    QString slug;
    QString displayName;
    QString email;
    // The address as the server wrote it, made a URL only where it is used: a check of typed
    // credentials reads users for their IDs and names.
    QString htmlURL;
    bool isProject = false;
    // A project's key ("PRJ"), which its paths name.
    QString key;

    // None without an ID and a name.
    static std::optional<StashAPIUser> fromJSON(const QJsonObject& object);
    // A project; its name is the user name. None without an ID and a key.
    static std::optional<StashAPIUser> fromProjectJSON(const QJsonObject& object);
};
