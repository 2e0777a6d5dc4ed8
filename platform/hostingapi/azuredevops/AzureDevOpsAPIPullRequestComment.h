#pragma once

#include "AzureDevOpsAPIUser.h"

#include <QDateTime>
#include <QJsonObject>
#include <optional>

// One comment of a thread: "text" for what a person wrote, "system" or "codeChange" for what the
// service noted; it answers the comment of the thread named by its parent ID (0: none).
struct AzureDevOpsAPIPullRequestComment {
    qint64 commentID = 0;
    qint64 parentCommentID = 0;
    QString content;
    QString commentType;
    std::optional<AzureDevOpsAPIUser> author;
    QDateTime createdAt;
    QDateTime updatedAt;
    bool isDeleted = false;

    // None without an ID.
    static std::optional<AzureDevOpsAPIPullRequestComment> fromJSON(const QJsonObject& object);
};
