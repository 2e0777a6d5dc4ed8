#pragma once

#include "VLGitWorkingCopyAction.h"

class VLGitWorkingTreeManager;

// Gives a commit of the current branch a new message, as a history rewrite of the working copy;
// observers see it as a merge from start to end. Local changes are put back as they were, staged or not.
class VLGitEditCommitMessageAction : public VLGitWorkingCopyAction {
public:
    explicit VLGitEditCommitMessageAction(const std::shared_ptr<VLGitRepository>& repository);
    ~VLGitEditCommitMessageAction() override;

    const QString& revision() const { return m_revision; }
    void setRevision(const QString& revision) { m_revision = revision; }
    const QString& commitMessage() const { return m_commitMessage; }
    void setCommitMessage(const QString& message) { m_commitMessage = message; }
    // HEAD before and after the rewrite, as git had them around it; empty until it succeeded.
    const QString& originalHeadCommitHash() const { return m_originalHeadCommitHash; }
    const QString& headCommitHash() const { return m_headCommitHash; }

    bool createsLeaseValue() const override { return true; }

protected:
    void main() override;
    void actionWillStart() override;
    void actionDidStart() override;
    void actionDidFinish() override;
    void actionDidAbortWithError(const ErrorPtr& error) override;

private:
    QString m_revision;
    QString m_commitMessage;
    QString m_originalRevision;
    QString m_originalHeadCommitHash;
    QString m_headCommitHash;
    std::shared_ptr<VLGitWorkingTreeManager> m_workingTreeManager;
};
