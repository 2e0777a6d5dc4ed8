#pragma once

#include "BitbucketAPIClient.h"

// Creating a repository: POST /repositories/{workspace}/{repo_slug}, the workspace by its slug or
// UUID (https://developer.atlassian.com/cloud/bitbucket/rest/api-group-repositories/); the service
// answers with the new repository.
class BitbucketAPIRepositoryCreation {
public:
    struct Parameters {
        QString slug;
        // The display name; the slug when empty.
        QString name;
        bool isPrivate = true;
        QString userDescription;
    };
    static std::shared_ptr<HostingAPIRequest>
    createRepository(const BitbucketAPIClient& client, const Parameters& parameters, const QString& workspace,
                     HostingAPIClient::Completion<BitbucketAPIRepository> completion);
};
