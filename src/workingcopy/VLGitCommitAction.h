#pragma once

#include "VLGitAction.h"
#include "VLGitCommitOperation.h"

class VLGitWorkingTreeManager;

// Commits the staged changes with the message. Tells the repository's observers when it starts
// and ends (with the error under "VLGitNotificationErrorKey" when it failed); reloads branches
// and the working tree after success, the working tree after a failure.
class VLGitCommitAction : public VLGitAction {
public:
    explicit VLGitCommitAction(const std::shared_ptr<VLGitRepository>& repository);
    ~VLGitCommitAction() override;

    const QString& message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }
    VLGitCommitOptions options() const { return m_options; }
    void setOptions(VLGitCommitOptions options) { m_options = options; }
    // The new commit, once the action finished.
    const QString& commitHash() const { return m_commitHash; }

    // Stops a running commit: git and its hooks are ended, nothing is committed, and the action
    // ends with the cancellation.
    void cancel();

    // An amend rewrites what the upstream may hold: the lease value is kept for a later push.
    bool createsLeaseValue() const override { return m_options & VLGitCommitOptionAmend; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    QString m_message;
    VLGitCommitOptions m_options = 0;
    QString m_commitHash;
    std::shared_ptr<VLGitWorkingTreeManager> m_workingTreeManager;
    std::weak_ptr<VLGitCommitOperation> m_operation;
};
