#pragma once

#include "GitHubAPIAccount.h"
#include "GitHubAPIRepository.h"

#include <QDateTime>
#include <QJsonObject>
#include <optional>

// A pull request. A list's entries carry no statistics (-1); the pull request alone does.
struct GitHubAPIPullRequest {
    struct Branch {
        QString ref;
        QString sha;
        std::optional<GitHubAPIAccount> user;
        std::optional<GitHubAPIRepository> repository;
        // The answer names the repository as null: it was deleted (a fork, mostly).
        bool isRepositoryGone = false;
    };

    qint64 pullRequestID = 0;
    qint64 number = -1;
    QString title;
    QString body;
    QString state;
    std::optional<GitHubAPIAccount> user;
    std::optional<GitHubAPIAccount> assignee;
    QList<GitHubAPIAccount> assignees;
    Branch head;
    Branch base;
    QDateTime createdAt;
    QDateTime closedAt;
    QDateTime mergedAt;
    QString htmlURL;
    qint64 commits = -1;
    qint64 changedFiles = -1;
    qint64 comments = -1;
    qint64 additions = -1;
    qint64 deletions = -1;
    bool isMergeable = false;
    bool isDraft = false;

    // None without an ID; its users read through the answer's users.
    static std::optional<GitHubAPIPullRequest> fromJSON(const QJsonObject& object,
                                                        GitHubAPIAccountReader& users);
};
