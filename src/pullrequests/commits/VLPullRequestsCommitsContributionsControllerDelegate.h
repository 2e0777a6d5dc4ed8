/*
 * Lets the owner of a contributions controller react on the main thread once a load has succeeded.
 */
#pragma once

class VLPullRequestsCommitsContributionsController;

class VLPullRequestsCommitsContributionsControllerDelegate {
public:
    virtual ~VLPullRequestsCommitsContributionsControllerDelegate() = default;
    // New contributions are stored.
    virtual void pullRequestsCommitsContributionControllerDidReload(VLPullRequestsCommitsContributionsController&) = 0;
};
