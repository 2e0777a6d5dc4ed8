#pragma once

#include "VLServicePullRequestCreationInfo.h"

#include <QString>

// The eight write verbs on pull requests and their comments.
enum class VLServicePullRequestWriteVerb {
    CreatePullRequest,
    MergePullRequest,
    ClosePullRequest,
    EditPullRequest,
    CreateComment,
    ReplyToComment,
    EditComment,
    DeleteComment,
};

// What a failed write request was about, for the texts of its error: the repository, and the pull
// request's number or, for a create, what was to be created.
struct VLServicePullRequestWriteInfo {
    VLServicePullRequestWriteVerb verb = VLServicePullRequestWriteVerb::CreatePullRequest;
    QString serviceRepositoryOwner;
    QString serviceRepositoryName;
    qint64 servicePullRequestNumber = 0;
    VLServicePullRequestCreationInfo servicePullRequestCreationInfo;

    // "owner/name".
    QString serviceRepositoryFullName() const
    {
        return serviceRepositoryOwner + QLatin1Char('/') + serviceRepositoryName;
    }
};
