#pragma once

#include "BitbucketAPIRepository.h"
#include "BitbucketAPIUser.h"

#include <QDateTime>
#include <QJsonObject>
#include <optional>

// A pull request. Its states are "OPEN", "MERGED", "DECLINED" and "SUPERSEDED"; the service gives
// no closing or merge date, only the last update's.
struct BitbucketAPIPullRequest {
    struct Branch {
        QString ref;
        QString commitHash;
        std::optional<BitbucketAPIRepository> repository;
        // The answer names the repository as null: it was deleted (a fork, mostly).
        bool isRepositoryGone = false;
    };

    qint64 pullRequestID = 0;
    QString title;
    QString body;
    QString state;
    std::optional<BitbucketAPIUser> author;
    Branch source;
    Branch destination;
    QDateTime createdDate;
    QDateTime updatedDate;
    QString htmlURL;
    qint64 commentCount = -1;
    bool isDraft = false;

    // None without an ID.
    static std::optional<BitbucketAPIPullRequest> fromJSON(const QJsonObject& object);
};
