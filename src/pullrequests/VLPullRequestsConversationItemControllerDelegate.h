#pragma once

#include "KDTreeManagerDelegate.h"

class VLPullRequestsConversationItemController;

// What the conversation's timeline tells the view that shows it: the tree manager's steps as it
// applies a rebuilt timeline (in the manager's own terms), and the end of each reload.
class VLPullRequestsConversationItemControllerDelegate : public virtual KDTreeManagerDelegate {
public:
    virtual void pullRequestsConversationItemControllerWillChangeItems(VLPullRequestsConversationItemController&) {}
    virtual void pullRequestsConversationItemControllerDidChangeItems(VLPullRequestsConversationItemController&) {}
    virtual void pullRequestsConversationItemControllerDidReloadItems(VLPullRequestsConversationItemController&) {}
};
