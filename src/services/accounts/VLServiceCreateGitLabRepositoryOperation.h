#pragma once

#include "GitLabAPIProject.h"
#include "VLServiceCreateRepositoryOperation.h"

// Creates the repository through the GitLab API, in the organisation's (group's) space for an
// organisation account.
class VLServiceCreateGitLabRepositoryOperation : public VLServiceCreateRepositoryOperation {
public:
    using VLServiceCreateRepositoryOperation::VLServiceCreateRepositoryOperation;

protected:
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<GitLabAPIProject>* response);
};
