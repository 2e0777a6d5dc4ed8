#pragma once

#include "GitHubAPIAccount.h"

#include <QDateTime>
#include <QJsonObject>
#include <optional>

// A comment of the conversation of an issue or pull request.
struct GitHubAPIComment {
    qint64 commentID = 0;
    QString body;
    QString htmlURL;
    std::optional<GitHubAPIAccount> user;
    QDateTime createdAt;
    QDateTime updatedAt;

    // None without an ID; the author read through the answer's users.
    static std::optional<GitHubAPIComment> fromJSON(const QJsonObject& object, GitHubAPIAccountReader& users);
};
