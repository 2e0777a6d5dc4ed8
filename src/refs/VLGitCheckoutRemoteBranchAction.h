#pragma once

#include "VLGitWorkingCopyAction.h"

#include <optional>

class VLGitRemoteBranch;

// Checks out a local branch that tracks a remote branch: an existing branch of the local name is
// made to track it when it does not yet, otherwise the branch is created from it with tracking.
// Local changes may go into an automatic stash, which stays in the list afterwards. When git then
// refuses the checkout, an upstream changed for it is put back as it was.
class VLGitCheckoutRemoteBranchAction : public VLGitWorkingCopyAction {
public:
    VLGitCheckoutRemoteBranchAction(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch,
                                    QString localRefName);

    const QString& remoteBranchFullRefName() const { return m_remoteBranchFullRefName; }
    const QString& remoteBranchRefName() const { return m_remoteBranchRefName; }
    const QString& localRefName() const { return m_localRefName; }
    bool didCreateBranch() const { return m_didCreateBranch; }

protected:
    void main() override;
    void actionWillStart() override;
    void actionDidStart() override;
    void actionWillPerformMainAction() override;
    void actionDidPerformMainAction() override;
    void actionDidAbortWithError(const ErrorPtr& error) override;
    void actionDidFinish() override;

private:
    // Runs the next step on the main queue unless the manager failed, which aborts the action.
    std::function<void(const ErrorPtr&)> continuation(void (VLGitCheckoutRemoteBranchAction::*next)());
    void replaceUpstream();
    void actionDidCreateAndTrackBranch();
    void actionDidCheckoutBranch();
    // The settings the upstream's change replaced come back, then the action fails with the error.
    void putBackUpstreamAndFailWithError(const ErrorPtr& error);

    // Names, not the record: the remote-branch record may go with a reload while the action runs.
    const QString m_remoteBranchFullRefName;
    const QString m_remoteBranchRefName;
    const QString m_localRefName;
    // A git-svn ref: the branch is bound to it by its history, never by an upstream.
    const bool m_isOfSVNRemote;
    bool m_didCreateBranch = false;
    // The branch's upstream settings before the action changed them; none while unchanged.
    std::optional<QList<std::pair<QString, QString>>> m_replacedUpstreamEntries;
};
