#pragma once

#include "VLServicePullRequestAction.h"

// Closes (declines) the pull request on its service.
class VLServiceClosePullRequestAction : public VLServicePullRequestAction {
public:
    using VLServicePullRequestAction::VLServicePullRequestAction;

protected:
    void main() override;
};
