#pragma once

#include "StashAPIRepository.h"
#include "StashAPIUser.h"

#include <QDateTime>
#include <QJsonObject>
#include <optional>

// A pull request of a Bitbucket Server: "OPEN", "DECLINED" or "MERGED", a version sent back with
// every change, its sides as refs of repositories.
struct StashAPIPullRequest {
    struct Ref {
        QString ref; // the short name ("displayId")
        QString latestCommitHash;
        std::optional<StashAPIRepository> repository;
        // The answer names the repository as null: it was deleted (a fork, mostly).
        bool isRepositoryGone = false;
    };

    qint64 pullRequestID = 0;
    qint64 version = -1;
    QString title;
    QString body;
    QString state;
    std::optional<StashAPIUser> author;
    Ref fromRef;
    Ref toRef;
    QDateTime createdDate;
    QDateTime updatedDate;
    QString htmlURL;
    bool isDraft = false;

    // None without an ID.
    static std::optional<StashAPIPullRequest> fromJSON(const QJsonObject& object);
};
