#pragma once

class VLPullRequestsDetailViewController;

// Told when the user switches the detail's tab.
class VLPullRequestsDetailViewControllerDelegate {
public:
    virtual ~VLPullRequestsDetailViewControllerDelegate() = default;
    virtual void pullRequestsDetailViewControllerDidChangeSection(VLPullRequestsDetailViewController& detail) = 0;
};
