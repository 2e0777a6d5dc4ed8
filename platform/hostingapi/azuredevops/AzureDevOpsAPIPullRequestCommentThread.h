#pragma once

#include "AzureDevOpsAPIPullRequestComment.h"

#include <QList>

// A thread of a pull request's conversation: its comments in the order they were written.
struct AzureDevOpsAPIPullRequestCommentThread {
    qint64 threadID = 0;
    QList<AzureDevOpsAPIPullRequestComment> comments;
    bool isDeleted = false;

    // None without an ID.
    static std::optional<AzureDevOpsAPIPullRequestCommentThread> fromJSON(const QJsonObject& object);
};
