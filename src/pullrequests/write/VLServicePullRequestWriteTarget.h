#pragma once

#include "VLServiceEnumerations.h"

#include <QString>

// What a write request names, copied out of the store before anything is sent: the repository by
// its owner, the pull request and the comment by the service's numbers.
struct VLServicePullRequestWriteTarget {
    // The owner's user name (a Bitbucket Server project's slug).
    QString ownerName;
    QString ownerAccountID;
    VLServiceAccountType ownerType = VLServiceAccountType::User;
    QString repositoryName;
    // The number in the service's addresses (a version 3 GitLab server's: the ID).
    qint64 pullRequestNumber = 0;
    // The number the user knows, for the texts.
    qint64 displayNumber = 0;
    qint64 pullRequestVersion = -1;
    QString headCommitHash;
    // On a service of comment threads, the comment's ID within its thread.
    qint64 commentID = 0;
    QString commentThreadID;
    qint64 commentVersion = -1;
};
