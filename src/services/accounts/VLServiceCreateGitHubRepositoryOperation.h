#pragma once

#include "GitHubAPIRepository.h"
#include "VLServiceCreateRepositoryOperation.h"

// Creates the repository through the GitHub API, in the organisation's (group's) space for an
// organisation account.
class VLServiceCreateGitHubRepositoryOperation : public VLServiceCreateRepositoryOperation {
public:
    using VLServiceCreateRepositoryOperation::VLServiceCreateRepositoryOperation;

protected:
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<GitHubAPIRepository>* response);
};
