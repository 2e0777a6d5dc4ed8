#pragma once

#include "GitLabAPIUser.h"

#include <QDateTime>
#include <QJsonObject>
#include <optional>

// A note of a merge request: a comment, or (system) an entry the server wrote itself.
struct GitLabAPINote {
    qint64 commentID = 0;
    QString body;
    bool isSystem = false;
    std::optional<GitLabAPIUser> author;
    QDateTime createdAt;
    QDateTime updatedAt;

    // None without an ID; the author read through the answer's users.
    static std::optional<GitLabAPINote> fromJSON(const QJsonObject& object, GitLabAPIUserReader& users);
};
