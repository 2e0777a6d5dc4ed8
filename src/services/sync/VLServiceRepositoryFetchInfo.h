#pragma once

#include "ObjectID.h"

#include <QString>
#include <QUrl>

// Which repository of a service a remote points at, and whom to ask: made from a remote, then
// read by the fetch of that repository.
struct VLServiceRepositoryFetchInfo {
    ObjectID serviceAccountID;
    ObjectID remoteID;
    // The owner part of the remote URL: a user, organisation, GitLab group path, Bitbucket Server
    // project or Azure DevOps project.
    QString repositoryUsername;
    QString repositoryName;
    // The owner is an organisation by the URL alone (a Bitbucket Server project, Azure DevOps).
    bool organizationRepository = false;
    QUrl remoteURL;
};
