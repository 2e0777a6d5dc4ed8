#pragma once

#include "AzureDevOpsAPIClient.h"

// Creating a repository in a project: POST {project}/_apis/git/repositories
// (https://learn.microsoft.com/en-us/rest/api/azure/devops/git/repositories/create?view=azure-devops-rest-7.1);
// the service answers 201 with the repository, 409 when the project holds the name already.
class AzureDevOpsAPIRepositoryCreation {
public:
    static std::shared_ptr<HostingAPIRequest>
    createRepository(const AzureDevOpsAPIClient& client, const QString& name, const QString& projectID,
                     HostingAPIClient::Completion<AzureDevOpsAPIRepository> completion);
};
