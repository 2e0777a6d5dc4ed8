#pragma once

#include <memory>

class VLGitRemote;
class VLPullRequestsListHeaderViewController;

// Told each time the header chooses a remote, by itself or by the user.
class VLPullRequestsListHeaderViewControllerDelegate {
public:
    virtual ~VLPullRequestsListHeaderViewControllerDelegate() = default;
    virtual void pullRequestsListHeaderViewControllerDidSelectRemote(VLPullRequestsListHeaderViewController& header,
                                                                    const std::shared_ptr<VLGitRemote>& remote) = 0;
};
