#pragma once

#include "VLServicePullRequestAction.h"

// Loads one pull request again, then its conversation: one after the other, the conversation only
// once the pull request came. A pull request gone from the store meanwhile ends it with nothing
// loaded.
class VLServiceReloadPullRequestAction : public VLServicePullRequestAction {
public:
    using VLServicePullRequestAction::VLServicePullRequestAction;

protected:
    void main() override;

private:
    void actionDidFinishLoadingPullRequest();
    bool isGone() const;
};
