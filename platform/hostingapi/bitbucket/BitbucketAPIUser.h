#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

// A user, or a team (a workspace), as the service describes it. Identifiers are the service's
// UUIDs in braces.
struct BitbucketAPIUser {
    QString userID;
    QString username;
    QString nickname;
    QString displayName;
    QUrl avatarURL;
    QUrl htmlURL;
    bool isTeam = false;

    // A user or team object; none without a UUID.
    static std::optional<BitbucketAPIUser> fromJSON(const QJsonObject& object);
    // A workspace object, read as a team: its slug is the user name.
    static std::optional<BitbucketAPIUser> fromWorkspaceJSON(const QJsonObject& object);
};
