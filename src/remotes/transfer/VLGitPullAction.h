#pragma once

#include "VLGitRemoteInfo.h"
#include "VLGitWorkingCopyAction.h"

#include <memory>
#include <optional>

// Pulls a remote branch (or, without a remote, a branch of the repository itself) into the
// checked-out branch. Local changes may first go to an automatic stash, applied again once the
// pull ends (after a stop on conflicts, once the merge ends); submodules are brought up to date
// around it. A pull that stops on conflicts has not failed: it ends normally and leaves the
// conflicts to resolve in the working copy.
class VLGitRepositoryOperation;

class VLGitPullAction : public VLGitWorkingCopyAction {
public:
    VLGitPullAction(const std::shared_ptr<VLGitRepository>& repository,
                    std::optional<VLGitRemoteInfo> remoteInfo, QString refSpec, quint64 options);

    const std::optional<VLGitRemoteInfo>& remoteInfo() const { return m_remoteInfo; }
    const QString& refSpec() const { return m_refSpec; }
    quint64 options() const { return m_options; }
    // Where the pull left HEAD, read by git as it ended; empty when it was not read.
    const QString& headCommitHashAfterMainAction() const { return m_headCommitHashAfterMainAction; }
    // Ended normally with the merge stopped on conflicts, which wait in the working copy.
    bool stoppedOnConflicts() const { return m_stoppedOnConflicts; }

protected:
    void main() override;
    void actionDidStart() override;
    void actionWillPerformMainAction() override;
    bool cancelMainAction() override;
    bool isCancellable() const override;
    void actionDidPerformMainAction() override;
    void actionDidFailToPerformMainActionWithError(const ErrorPtr& error) override;
    void actionDidAbortWithError(const ErrorPtr& error) override;
    void actionDidFinish() override;

private:
    QString remoteName() const;
    void requestReloads();
    bool m_stoppedOnConflicts = false;

    const std::optional<VLGitRemoteInfo> m_remoteInfo;
    const QString m_refSpec;
    const quint64 m_options;
    // Written on the pull's worker thread before its end reaches the main thread.
    QString m_headCommitHashAfterMainAction;
    // The same: what a merge kept of a rewritten remote branch's old history, and that branch.
    int m_commitsKeptThatTheRemoteDropped = 0;
    QString m_trackingRefName;
    std::weak_ptr<VLGitRepositoryOperation> m_pullOperation;
    // The pull's run as the remote activity log knows it.
    QString m_pullOperationIdentifier;
};
