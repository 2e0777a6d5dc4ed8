#pragma once

#include "GitHubAPIAccount.h"
#include "HostingAPIResponse.h"
#include "VLServiceUpdateAccountOperation.h"

// The profile of a GitHub or GitHub Enterprise account: the current user.
class VLServiceUpdateGitHubAccountOperation : public VLServiceUpdateAccountOperation {
public:
    using VLServiceUpdateAccountOperation::VLServiceUpdateAccountOperation;

protected:
    void performFetchRequest() override;

private:
    void apiClientDidReceiveResponse(const HostingAPIResponse<GitHubAPIAccount>* response);
};
