#pragma once

#include "GitLabAPIUser.h"

#include <QDateTime>
#include <QJsonObject>
#include <optional>

// A merge request. Its branches are names only; their projects are named by ID.
struct GitLabAPIMergeRequest {
    qint64 pullRequestID = 0;
    qint64 number = 0; // the project's own number, "!iid"
    QString title;
    QString body;
    QString state;
    std::optional<GitLabAPIUser> author;
    std::optional<GitLabAPIUser> assignee;
    QString sourceBranch;
    QString targetBranch;
    QString commitHash;
    qint64 sourceProjectID = 0;
    // The answer names the source project as null: it was deleted (a fork, mostly).
    bool isSourceProjectGone = false;
    qint64 targetProjectID = 0;
    qint64 userNotesCount = -1;
    QDateTime createdAt;
    QDateTime closedAt;
    QDateTime mergedAt;
    QString webURL;
    bool isDraft = false;

    // None without an ID; author and assignee read through the answer's users.
    static std::optional<GitLabAPIMergeRequest> fromJSON(const QJsonObject& object,
                                                         GitLabAPIUserReader& users);
};
