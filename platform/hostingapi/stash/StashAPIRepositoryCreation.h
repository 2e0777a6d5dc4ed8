#pragma once

#include "StashAPIClient.h"

// Creating a repository: POST /projects/{projectKey}/repos, a user's personal project as
// "~<user slug>" (https://developer.atlassian.com/server/bitbucket/rest/v811/api-group-project/);
// the server answers 201 with the repository, 409 when its name is taken in the project.
class StashAPIRepositoryCreation {
public:
    struct Parameters {
        QString name;
        QString userDescription;
    };
    static std::shared_ptr<HostingAPIRequest>
    createRepository(const StashAPIClient& client, const Parameters& parameters, const QString& projectKey,
                     HostingAPIClient::Completion<StashAPIRepository> completion);
};
