#pragma once

#include "GitLabAPIClient.h"

// Creating a project: POST /projects (https://docs.gitlab.com/ee/api/projects.html#create-project),
// in the user's namespace or a group's; the service answers 201 with the new project. An old
// server (API version 3) reads "public" instead of "visibility"; both are sent.
class GitLabAPIProjectCreation {
public:
    struct Parameters {
        QString name;
        QString path;
        GitLabAPIProject::Visibility visibility = GitLabAPIProject::Visibility::Private;
        QString userDescription;
        // 0: the user's own namespace.
        qint64 namespaceID = 0;
    };
    static std::shared_ptr<HostingAPIRequest>
    createProject(const GitLabAPIClient& client, const Parameters& parameters,
                  HostingAPIClient::Completion<GitLabAPIProject> completion);
};
