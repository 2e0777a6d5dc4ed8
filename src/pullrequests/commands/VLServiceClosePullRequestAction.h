#pragma once

#include "VLServicePullRequestAction.h"

// Closes (declines) the pull request on its service.
class VLServiceClosePullRequestAction : public VLServicePullRequestAction {
public:
    using VLServicePullRequestAction::VLServicePullRequestAction;

    bool writesToService() const override { return true; }

protected:
    void main() override;
};
