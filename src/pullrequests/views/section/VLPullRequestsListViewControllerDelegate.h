#pragma once

#include <memory>

class VLGitRemote;
class VLPullRequestsListViewController;
class VLPullRequestsPullRequestItem;
class VLServicePullRequest;

// What the list tells the section: the chosen remote, and the selected row (none for no selection);
// and what it asks: whether a row's menu offers Merge….
class VLPullRequestsListViewControllerDelegate {
public:
    virtual ~VLPullRequestsListViewControllerDelegate() = default;
    virtual void pullRequestsListViewControllerDidSelectItem(VLPullRequestsListViewController& list,
                                                             const std::shared_ptr<VLPullRequestsPullRequestItem>& item) = 0;
    virtual void pullRequestsListViewControllerDidSelectRemote(VLPullRequestsListViewController& list,
                                                               const std::shared_ptr<VLGitRemote>& remote) = 0;
    virtual bool
    pullRequestsListViewControllerCanMerge(VLPullRequestsListViewController& list,
                                           const std::shared_ptr<VLServicePullRequest>& pullRequest) = 0;
};
