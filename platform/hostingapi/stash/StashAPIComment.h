#pragma once

#include "StashAPIUser.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <optional>

// A comment of a pull request's conversation, with the version an edit or a deletion names and
// its replies beneath it.
struct StashAPIComment {
    qint64 commentID = 0;
    qint64 version = -1;
    QString body;
    std::optional<StashAPIUser> author;
    QDateTime createdAt;
    QDateTime updatedAt;
    QList<StashAPIComment> comments;

    // None without an ID.
    static std::optional<StashAPIComment> fromJSON(const QJsonObject& object);
};
