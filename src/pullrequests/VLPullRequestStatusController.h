#pragma once

#include "VLBackgroundSession.h"
#include "VLPullRequestStatusControllerState.h"

#include <memory>
#include <optional>

class VLGitRepository;
class VLPullRequestStatusControllerDelegate;
class VLServicePullRequest;

// Whether the repository holds what a pull request needs, checked as a chain that stops at the
// first finding: a tracked head with unpushed commits, the base branch's remote branch, the head's
// hash from the service (its remote branch here, or else its commit), then whether the head merges
// cleanly into the base (git merge-tree, not touching the working tree). A check git cannot answer
// counts as "not checkable" (type 1), never as a conflict, and is logged. Only hexadecimal hashes
// of 7 to 64 digits from the service reach git. Main thread; git runs in the background.
class VLPullRequestStatusController {
public:
    explicit VLPullRequestStatusController(std::shared_ptr<VLGitRepository> repository);
    ~VLPullRequestStatusController();

    void setDelegate(VLPullRequestStatusControllerDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<VLServicePullRequest>& servicePullRequest() const { return m_pullRequest; }
    void setServicePullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest) { m_pullRequest = pullRequest; }
    // None after reset and until a reload has finished.
    const std::optional<VLPullRequestStatusControllerState>& state() const { return m_state; }

    void reload();
    void reset() { m_state.reset(); }
    // Results of running checks are dropped.
    void cancel();
    bool isLoading() const { return m_backgroundSession.hasActiveTasks(); }

    // Equal, or the service's hash (7 digits or more) begins the local one: a shortened hash alone
    // could name another commit.
    static bool hashesMatch(const QString& localHash, const QString& serviceHash);
    static bool isCommitHash(const QString& text);

private:
    void checkHeadBranchData(VLPullRequestStatusControllerState state);
    void computeMergeability(VLPullRequestStatusControllerState state);
    void finish(VLPullRequestStatusControllerState state);

    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLServicePullRequest> m_pullRequest;
    VLPullRequestStatusControllerDelegate* m_delegate = nullptr;
    std::optional<VLPullRequestStatusControllerState> m_state = VLPullRequestStatusControllerState();
    VLBackgroundSession m_backgroundSession;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
