#pragma once

#include "VLServiceEnumerations.h"

#include <QString>
#include <optional>

// An edit of a stored pull request. What is unset is left out of the request: a description edit
// keeps the title.
struct VLServicePullRequestUpdateInfo {
    std::optional<QString> title;
    std::optional<QString> body;
    // Only when the user chose another base branch; the target's owner and name with it.
    std::optional<QString> baseBranchRefName;
    QString targetRepositoryName;
    QString targetUserName;
    VLServiceAccountType targetAccountType = VLServiceAccountType::User;
    // The stored revision, for the services that check it.
    std::optional<qint64> version;
};
