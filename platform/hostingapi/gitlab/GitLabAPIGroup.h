#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <optional>

// A group, nested below its parent when it has one.
struct GitLabAPIGroup {
    qint64 groupID = 0;
    qint64 parentID = 0;
    QString name;
    QString path;
    QString fullPath;
    QUrl avatarURL;
    QUrl webURL;

    // None without an ID. A project's namespace reads as a group too.
    static std::optional<GitLabAPIGroup> fromJSON(const QJsonObject& object);
};
