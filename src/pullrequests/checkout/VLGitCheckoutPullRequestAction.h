#pragma once

#include "VLGitWorkingCopyAction.h"

class VLGitBranch;
class VLGitRemoteBranch;
class VLGitRemoteConnection;
class VLServiceAccount;
class VLServicePullRequest;

// Checks out a pull request from a fork, or one whose head branch has left the server, as the local
// branch targetRefName, made at the head commit; then checked out and the branches reloaded. The
// head commit is found before the working copy is touched: already local (no network), or fetched
// from the fork's clone URL into the pull request's fork ref (into "refs/heads/<targetRefName>"
// when it has none; from the service's ref of the head in the pull request's own repository when the
// fork was deleted or its fetch failed), or from the service's ref of the pull request's head into that
// branch. A pull request whose head is not here and whose fork cannot be reached (no fork record, account or
// usable URL, a fetch that fails), or whose names git would not take, fails before anything changes; only
// then may local changes go into an automatic stash.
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
    // Whether the checkout got past its checks, the fetch and the stash question: from then on the
    // branches or the working copy may have moved.
    bool hasStartedCheckout() const { return m_hasStartedCheckout; }

    // Fails before any stash or change when the names or the fork are unusable or the head cannot
    // be fetched.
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
    // Ends the action with the error before its steps started: nothing was stashed or changed.
    void finishWithoutStarting(const ErrorPtr& error);
    // Runs the next step on the main queue, or ends the action with the error.
    std::function<void(const ErrorPtr&)> continuation(void (VLGitCheckoutPullRequestAction::*next)());
    // False when the head commit is unknown here or no hash of it is known: the fetch runs then.
    bool checkForkDataAvailability();
    void actionDidCheckRevisionAvailability(const QString& resolvedCommitHash);
    void performFetchForkData();
    // forkError: the failure of the fork's own fetch, when this one is the fallback to the service's
    // ref of the head, and what is told if this one fails too.
    void fetchForkData(const std::shared_ptr<const VLGitRemoteConnection>& connection, const QString& refSpec,
                       const ErrorPtr& forkError);
    void actionDidFetchForkData(const ErrorPtr& error, const ErrorPtr& forkError);
    // The head commit is here: the steps start (the stash question first).
    void actionDidFindStartingRevision(const QString& commitHash);
    void performCreateBranchWithStartingRevision(const QString& commitHash);
    void actionDidCreateAndTrackBranch();
    void performCheckoutTargetRef();
    void actionDidCheckoutTargetRef();
    void actionDidReloadBranches();

    const std::shared_ptr<VLServicePullRequest> m_servicePullRequest;
    const std::shared_ptr<VLServiceAccount> m_serviceAccount;
    const QString m_targetRefName;
    std::shared_ptr<VLGitBranch> m_localBranch;
    std::shared_ptr<VLGitRemoteBranch> m_remoteBranch;
    QString m_originalRevision;
    // Where the fetch put the head; the target branch itself only when there is no fork ref.
    QString m_fetchDestination;
    QString m_startingRevision;
    CompletionHandler m_completionHandlerOnceStarted;
    bool m_didCreateBranch = false;
    bool m_didFetch = false;
    bool m_hasStartedCheckout = false;
};
