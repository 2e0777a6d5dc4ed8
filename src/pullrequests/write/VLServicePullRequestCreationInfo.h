#pragma once

#include "VLServiceEnumerations.h"

#include <QString>
#include <QVariantMap>

// What the user asked for in a new pull request. The head side is the repository that holds the
// branch to merge, the target side the repository and branch it goes into; each service's request
// reads the fields it needs.
struct VLServicePullRequestCreationInfo {
    QString title;
    QString body;
    // The head branch's short name; for a GitHub head in another repository than the target,
    // "owner:branch".
    QString branchRefName;
    QString baseBranchRefName;
    QString sourceRepositoryName;
    QString sourceRepositoryID;
    // The owner's user name; on Bitbucket Server a project's slug.
    QString sourceUserName;
    QString sourceAccountID;
    VLServiceAccountType sourceAccountType = VLServiceAccountType::User;
    QString targetRepositoryName;
    // The target repository record is found by it, among the repositories of the command's service.
    QString targetRepositoryID;
    QString targetUserName;
    QString targetAccountID;
    VLServiceAccountType targetAccountType = VLServiceAccountType::User;

    // "head", "base", "title" and "body", each only when set: the parameters the activity log
    // records with the operation.
    QVariantMap dictionaryRepresentation() const;
};
