#pragma once

#include "BitbucketAPIUser.h"

#include <QDateTime>
#include <QJsonObject>
#include <optional>

// A comment of a pull request's conversation ("pullrequest_comment"); a reply names the comment it
// answers; a deleted one keeps its place.
struct BitbucketAPIComment {
    qint64 commentID = 0;
    QString type;
    bool isDeleted = false;
    qint64 parentID = 0;
    QString body;
    QString htmlURL;
    std::optional<BitbucketAPIUser> user;
    QDateTime createdAt;
    QDateTime updatedAt;

    // None without an ID.
    static std::optional<BitbucketAPIComment> fromJSON(const QJsonObject& object);
};
