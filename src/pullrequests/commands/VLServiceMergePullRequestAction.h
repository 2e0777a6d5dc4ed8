#pragma once

#include "VLServicePullRequestAction.h"
#include "VLServicePullRequestMergeOptions.h"

class VLGitRemoteManager;
class VLGitRepository;

// Merges the pull request on its service and, when asked, then deletes its head branch on the
// remote of the clone that tracks it and reloads the clone's remotes. The branch goes only after
// the service accepted the merge, and only while it is still at the head commit the pull request
// had: commits pushed to it since keep it (the merge stands, the action says the branch moved).
// Once the service merged, nothing that fails afterwards sends the merge again: a failed deletion
// ends the action with the merge told as done and the deletion's own error.
class VLServiceMergePullRequestAction : public VLServicePullRequestAction {
public:
    VLServiceMergePullRequestAction(std::shared_ptr<VLServicePullRequest> servicePullRequest,
                                    std::shared_ptr<VLServiceAccount> serviceAccount,
                                    std::shared_ptr<VLGitRepository> repository);
    ~VLServiceMergePullRequestAction() override;

    void setMergeOptions(const VLServicePullRequestMergeOptions& mergeOptions)
    {
        m_mergeOptions = mergeOptions;
    }
    const VLServicePullRequestMergeOptions& mergeOptions() const { return m_mergeOptions; }
    // The clone's remote-tracking branch of the head branch ("origin/topic"), taken before the
    // merge; empty when the clone tracks none.
    const QString& headBranchRefName() const { return m_headBranchRefName; }

    bool writesToService() const override { return true; }

protected:
    void main() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    enum class Step { Merging, DeletingBranch, ReloadingRemotes };
    void actionDidMergePullRequest();
    void actionDidDeleteRemoteBranch();
    VLGitRemoteManager& remoteManager();
    // The deletion's error, its domain, code and output (a push's is shown under the texts) kept,
    // with texts that first say that the merge went through.
    ErrorPtr deletionError(const ErrorPtr& error, const QString& reason) const;

    std::shared_ptr<VLGitRepository> m_repository;
    VLServicePullRequestMergeOptions m_mergeOptions;
    QString m_headBranchRefName;
    qint64 m_pullRequestNumber = 0;
    QString m_branchName;
    QString m_headCommitHash;
    std::shared_ptr<VLGitRemoteManager> m_remoteManager;
    Step m_step = Step::Merging;
};
