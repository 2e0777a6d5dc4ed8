#pragma once

#include <memory>

class VLGitRemote;
class VLPullRequestsListViewController;
class VLPullRequestsPullRequestItem;

// What the list tells the section: the chosen remote, and the selected row (none for no selection).
class VLPullRequestsListViewControllerDelegate {
public:
    virtual ~VLPullRequestsListViewControllerDelegate() = default;
    virtual void pullRequestsListViewControllerDidSelectItem(VLPullRequestsListViewController& list,
                                                             const std::shared_ptr<VLPullRequestsPullRequestItem>& item) = 0;
    virtual void pullRequestsListViewControllerDidSelectRemote(VLPullRequestsListViewController& list,
                                                               const std::shared_ptr<VLGitRemote>& remote) = 0;
};
