#pragma once

#include <QByteArrayView>
#include <QJsonObject>
#include <QList>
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
    // The users of a page's "values", read from the page's text as a document gives them; none
    // when the text is no JSON object with a "values" array.
    static std::optional<QList<StashAPIUser>> usersOfPage(QByteArrayView page);
    // A project; its name is the user name. None without an ID and a key.
    static std::optional<StashAPIUser> fromProjectJSON(const QJsonObject& object);
};
