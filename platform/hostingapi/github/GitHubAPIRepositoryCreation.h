#pragma once

#include "GitHubAPIClient.h"

// Creating a repository: POST /user/repos for the user's own, /orgs/{org}/repos for an
// organisation's
// (https://docs.github.com/en/rest/repos/repos#create-a-repository-for-the-authenticated-user); the service
// answers 201 with the new repository.
class GitHubAPIRepositoryCreation {
public:
    struct Parameters {
        QString name;
        bool isPrivate = true;
        QString userDescription;
    };
    // No organisation: the signed-in user's.
    static std::shared_ptr<HostingAPIRequest>
    createRepository(const GitHubAPIClient& client, const Parameters& parameters, const QString& organization,
                     HostingAPIClient::Completion<GitHubAPIRepository> completion);
};
