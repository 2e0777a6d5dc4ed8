#pragma once

#include "VLServicePullRequestCommentAction.h"

// Deletes a comment on the service, then loads the conversation again, which drops it from the
// store with whatever the service dropped along; the action ends after that reload.
class VLServiceDeletePullRequestCommentAction : public VLServicePullRequestCommentAction {
public:
    using VLServicePullRequestCommentAction::VLServicePullRequestCommentAction;

protected:
    void main() override;

private:
    void actionDidDeleteComment();
};
