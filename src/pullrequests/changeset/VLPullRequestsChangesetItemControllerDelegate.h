#pragma once

#include "KDTreeManagerDelegate.h"

class VLPullRequestsChangesetItemController;

// What a pull request's changeset tells the view that shows it: the tree manager's steps as a
// rebuilt level is applied (the top level has no parent), the switch to another pull request's
// tree, and each full reload the view should follow (the first load of a pull request, a failure).
class VLPullRequestsChangesetItemControllerDelegate : public virtual KDTreeManagerDelegate {
public:
    virtual void pullRequestsChangesetItemControllerWillChangeItems(VLPullRequestsChangesetItemController&) {}
    virtual void pullRequestsChangesetItemControllerDidChangeItems(VLPullRequestsChangesetItemController&) {}
    virtual void pullRequestsChangesetItemControllerWillReplaceItems(VLPullRequestsChangesetItemController&) {}
    virtual void pullRequestsChangesetItemControllerDidReplaceItems(VLPullRequestsChangesetItemController&) {}
    virtual void pullRequestsChangesetItemControllerDidReloadItems(VLPullRequestsChangesetItemController&) = 0;
};
