#pragma once

#include "VLGitWorkingCopyAction.h"

class VLGitBranch;
class VLGitRemoteBranch;
class VLServiceAccount;
class VLServicePullRequest;

// Checks out a pull request from a fork as the local branch targetRefName: made at the head commit
// when that commit is already local (no network), else fetched from the fork's clone URL straight
// into "refs/heads/<targetRefName>"; then checked out and the branches reloaded. A pull request
// whose fork cannot be reached (no fork record, account or usable URL) or whose names git would
// not take fails before anything changes. Local changes may go into an automatic stash first.
class VLGitCheckoutPullRequestAction : public VLGitWorkingCopyAction {
public:
    VLGitCheckoutPullRequestAction(std::shared_ptr<VLServicePullRequest> servicePullRequest,
                                   std::shared_ptr<VLServiceAccount> serviceAccount, QString targetRefName,
                                   const std::shared_ptr<VLGitRepository>& repository);

    const std::shared_ptr<VLServicePullRequest>& servicePullRequest() const { return m_servicePullRequest; }
    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    const QString& targetRefName() const { return m_targetRefName; }
    const std::shared_ptr<VLGitBranch>& localBranch() const { return m_localBranch; }
    const std::shared_ptr<VLGitRemoteBranch>& remoteBranch() const { return m_remoteBranch; }
    const QString& originalRevision() const { return m_originalRevision; }
    bool didCreateBranch() const { return m_didCreateBranch; }
    // Whether the head arrived by a fetch from the fork.
    bool didFetch() const { return m_didFetch; }

    // Fails at once, before any stash or change, when the names or the fork are unusable.
    void performActionWithCompletionHandler(CompletionHandler completionHandler) override;

protected:
    void main() override;
    void actionWillStart() override;
    void actionDidStart() override;
    void actionWillPerformMainAction() override;
    void actionDidPerformMainAction() override;
    void actionDidAbortWithError(const ErrorPtr& error) override;
    void actionDidFinish() override;

private:
    bool validateCheckout(ErrorPtr* error) const;
    // Runs the next step on the main queue, or ends the action with the error.
    std::function<void(const ErrorPtr&)> continuation(void (VLGitCheckoutPullRequestAction::*next)());
    // False when the head commit is unknown here or no hash of it is known: the fetch runs then.
    bool checkForkDataAvailability();
    void actionDidCheckRevisionAvailability(const QString& resolvedCommitHash);
    void performCreateBranchWithStartingRevision(const QString& commitHash);
    void actionDidCreateAndTrackBranch();
    void performFetchForkIntoTargetRef();
    void actionDidFetchRemoteURL();
    void performCheckoutTargetRef();
    void actionDidCheckoutTargetRef();
    void actionDidReloadBranches();

    const std::shared_ptr<VLServicePullRequest> m_servicePullRequest;
    const std::shared_ptr<VLServiceAccount> m_serviceAccount;
    const QString m_targetRefName;
    std::shared_ptr<VLGitBranch> m_localBranch;
    std::shared_ptr<VLGitRemoteBranch> m_remoteBranch;
    QString m_originalRevision;
    bool m_didCreateBranch = false;
    bool m_didFetch = false;
};
