#pragma once

#include "BitbucketAPIUser.h"

#include <QDateTime>
#include <QJsonObject>
#include <optional>

// A comment of a pull request's conversation; a reply names the comment it answers.
struct BitbucketAPIComment {
    qint64 commentID = 0;
    qint64 parentID = 0;
    QString body;
    QString htmlURL;
    std::optional<BitbucketAPIUser> user;
    QDateTime createdAt;
    QDateTime updatedAt;

    // None without an ID.
    static std::optional<BitbucketAPIComment> fromJSON(const QJsonObject& object);
};
