#pragma once

#include "AzureDevOpsAPIRepository.h"
#include "AzureDevOpsAPIUser.h"

#include <QDateTime>
#include <QJsonObject>
#include <optional>

// A pull request of a Git repository: "active", "abandoned" or "completed"; its sides as full ref
// names with the last commits the service merged, the head in a fork's repository where it came
// from one.
struct AzureDevOpsAPIPullRequest {
    struct Branch {
        QString refName; // "refs/heads/…"
        QString latestCommitHash;
        std::optional<AzureDevOpsAPIRepository> repository;
        // The answer names the fork's repository as null: it was deleted.
        bool isRepositoryGone = false;
    };

    qint64 pullRequestID = 0;
    QString title;
    QString body;
    QString status;
    std::optional<AzureDevOpsAPIUser> user;
    Branch sourceBranch;
    Branch targetBranch;
    QDateTime createdAt;
    QDateTime closedAt;
    QUrl htmlURL;
    bool isDraft = false;

    // None without an ID.
    static std::optional<AzureDevOpsAPIPullRequest> fromJSON(const QJsonObject& object);
};
