#pragma once

#include "GitLabAPIUser.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdateAccountOperation.h"

// The profile of a GitLab, GitLab CE/EE or GitSwarm account: the current user, in the server's
// API version.
class VLServiceUpdateGitLabAccountOperation : public VLServiceUpdateAccountOperation {
public:
    using VLServiceUpdateAccountOperation::VLServiceUpdateAccountOperation;

protected:
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<GitLabAPIUser>* response);
};
