#pragma once

#include "KDTreeManagerDelegate.h"

class VLPullRequestsCommitsItemController;

// What a pull request's commits tell the view that shows them: the tree manager's steps as a
// rebuilt level is applied (in the manager's own terms; the top level has no parent), a change of
// the whole tree when another pull request's list takes its place, and the end of each load.
class VLPullRequestsCommitsItemControllerDelegate : public virtual KDTreeManagerDelegate {
public:
    virtual void pullRequestsCommitsItemControllerWillChangeItems(VLPullRequestsCommitsItemController&) {}
    virtual void pullRequestsCommitsItemControllerDidChangeItems(VLPullRequestsCommitsItemController&) {}
    // Around the switch to another pull request's tree: every row is new to the view.
    virtual void pullRequestsCommitsItemControllerWillReplaceItems(VLPullRequestsCommitsItemController&) {}
    virtual void pullRequestsCommitsItemControllerDidReplaceItems(VLPullRequestsCommitsItemController&) {}
    // A load of the list was applied or failed.
    virtual void pullRequestsCommitsItemControllerDidReloadItems(VLPullRequestsCommitsItemController&) {}
};
